#pragma once

// A settings object in a home of its own, switched to one unit system for a test.
#include "core/tests/TempFolder.h"
#include "settings/Settings.h"

#include <memory>

class UnitSystem
{
public:
    explicit UnitSystem(bool metric)
    {
        m_home.UseAsHome();
        m_settings = std::make_unique<Settings>();
        m_settings->Metric = metric;
    }

private:
    TempFolder m_home;
    std::unique_ptr<Settings> m_settings;
};
