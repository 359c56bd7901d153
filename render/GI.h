#pragma once

// The global-illumination accumulation as the lit passes read it: its blurred result and the
// weight that grows while it accumulates. Reset restarts it whenever what it saw changed.
#include "core/Mat4.h"
#include "render/RenderTarget.h"

#include <cstdint>

class GI
{
public:
    GI() = default;
    ~GI();
    GI(const GI&) = delete;
    GI& operator=(const GI&) = delete;

    void Reset();

    TargetTexture accumTarget; // R32G32B32A32 float, screen size
    TargetTexture resultTarget; // R8G8B8A8 sRGB, screen size
    Mat4 viewSnapshot = kIdentityMatrix;
    float resetTime = -1;
    float progressWeight = 0;
    int32_t frameStamp = 0;
    int32_t samplesDone = 0;
    int32_t sampleTarget = 0;
};
