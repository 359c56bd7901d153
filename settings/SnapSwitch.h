#pragma once

// The program's snap switch set for the length of one call and put back after it, whatever
// the call does.
#include "settings/Settings.h"

class SnapSwitch
{
public:
    explicit SnapSwitch(bool on) : m_settings(Settings::Current())
    {
        if (m_settings) {
            m_before = m_settings->SnapEnabled;
            m_settings->SnapEnabled = on;
        }
    }
    ~SnapSwitch()
    {
        if (m_settings)
            m_settings->SnapEnabled = m_before;
    }
    SnapSwitch(const SnapSwitch&) = delete;
    SnapSwitch& operator=(const SnapSwitch&) = delete;

private:
    Settings* m_settings;
    bool m_before = false;
};
