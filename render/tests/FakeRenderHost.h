#pragma once

// The render host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<RenderHost>.
#include "render/RenderHost.h"

class FakeRenderHost : public RenderHost
{
public:
};
