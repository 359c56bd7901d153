#pragma once

// What the widgets and panels ask of the program above them: its state, help, profile and the dialogs of other subsystems.
#include "core/Host.h"

class UiHost
{
public:
    static constexpr const char* kLayer = "ui";
    virtual ~UiHost() = default;
};

inline UiHost& TheUiHost() { return HostOf<UiHost>(); }
