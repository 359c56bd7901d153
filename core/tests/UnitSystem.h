#pragma once

// Measure texts switched to one unit system for a test; the host beneath answers again after it.
#include "core/tests/CoreHostOverlay.h"

class UnitSystem : public CoreHostOverlay
{
public:
    explicit UnitSystem(bool metric) : m_metric(metric) {}

    bool MetricUnits() override { return m_metric; }

private:
    bool m_metric;
};
