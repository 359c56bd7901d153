#pragma once

// What the tools ask of the program: the main frame's menus, bars and prompts, the keyboard.
#include "core/Host.h"

class ToolHost
{
public:
    static constexpr const char* kLayer = "tools";
    virtual ~ToolHost() = default;
};

inline ToolHost& TheToolHost() { return HostOf<ToolHost>(); }
