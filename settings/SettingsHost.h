#pragma once

// What the settings and their dialogs ask of the program above them.
#include "core/Host.h"

class SettingsHost
{
public:
    static constexpr const char* kLayer = "settings";
    virtual ~SettingsHost() = default;
};

inline SettingsHost& TheSettingsHost() { return HostOf<SettingsHost>(); }
