#include "shape/SurfaceProbe.h"

static SurfaceProbeFn g_probe = nullptr;

void SetSurfaceProbe(SurfaceProbeFn probe) { g_probe = probe; }

float SurfaceHeightForMode(float x, float z, int mode, int pickMask)
{
    static const int kModeMasks[5] = {0x10000, 0x30000, 0x70000, 0x90000, 0};
    if (mode < 1 || mode > 4 || !g_probe)
        return 0.0f;
    float y = 0.0f;
    return g_probe(x, z, pickMask | kModeMasks[mode - 1], y) ? y : 0.0f;
}

bool SurfaceHeightIsZero(int mode) { return mode < 1 || mode > 4 || !g_probe; }
