#pragma once

// The render host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<RenderHost>.
#include "render/RenderHost.h"

class FakeRenderHost : public RenderHost
{
public:
    // The clocks stand still at 0.
    double ProgramTime() override { return 0.0; }
    float FrameStep() override { return 0.0f; }
    // No frame to refresh.
    void UpdateUi() override {}
};
