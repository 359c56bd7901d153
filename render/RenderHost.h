#pragma once

// What the renderer asks of the program: its clocks and counters, the design's frame, fonts and effects.
#include "core/Host.h"

class RenderHost
{
public:
    static constexpr const char* kLayer = "render";
    virtual ~RenderHost() = default;
};

inline RenderHost& TheRenderHost() { return HostOf<RenderHost>(); }
