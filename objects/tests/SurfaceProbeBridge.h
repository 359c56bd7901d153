#pragma once

// The curves find the surface under a point through the shape layer's probe; a test points it
// at the design host, whose fake answers as the test sets it.
#include "objects/DesignHost.h"
#include "shape/SurfaceProbe.h"

inline bool AskDesignHostForSurface(float x, float z, int pickMask, float& hitY)
{
    return TheDesignHost().SurfaceHeight(x, z, pickMask, hitY);
}
