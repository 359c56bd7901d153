#pragma once

// Measure texts switched to one unit system for a test, and back to feet and inches after it.
#include "core/Measure.h"

class UnitSystem
{
public:
    explicit UnitSystem(bool metric) { SetMetricUnitsSource(metric ? &Metric : &Imperial); }
    ~UnitSystem() { SetMetricUnitsSource(nullptr); }
    UnitSystem(const UnitSystem&) = delete;
    UnitSystem& operator=(const UnitSystem&) = delete;

private:
    static bool Metric() { return true; }
    static bool Imperial() { return false; }
};
