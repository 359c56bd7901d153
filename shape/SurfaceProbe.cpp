#include "shape/SurfaceProbe.h"

#include "objects/DesignHost.h"

namespace {
// Modes 1 to 4: the terrain alone, also what others build on, also what models stand on, the
// terrain and every other object.
constexpr int kModeMasks[4] = {0x10000, 0x30000, 0x70000, 0x90000};
} // namespace

float SurfaceHeightForMode(float x, float z, int mode, int pickMask)
{
    if (mode < 1 || mode > 4)
        return 0.0f;
    // Over level ground no ray is cast: outlines ask for every point and sample they build.
    DesignHost& host = TheDesignHost();
    const int mask = pickMask | kModeMasks[mode - 1];
    float y = 0.0f;
    return !host.SurfaceIsLevel(mask) && host.SurfaceHeight(x, z, mask, y) ? y : 0.0f;
}

bool SurfaceHeightIsZero(int mode)
{
    return mode < 1 || mode > 4 || TheDesignHost().SurfaceIsLevel(kModeMasks[mode - 1]);
}
