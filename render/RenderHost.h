#pragma once

// What the renderer asks of the program: its clocks and counters, the design's frame, fonts and effects.
#include "core/Host.h"

class RenderHost
{
public:
    static constexpr const char* kLayer = "render";
    virtual ~RenderHost() = default;

    // ---- The program's clocks ----
    // Seconds the program has run.
    virtual double ProgramTime() = 0;
    // Seconds the current frame advances.
    virtual float FrameStep() = 0;

    // ---- The main frame ----
    // Title, menu check marks, bars and tool buttons brought up to date.
    virtual void UpdateUi() = 0;
};

inline RenderHost& TheRenderHost() { return HostOf<RenderHost>(); }
