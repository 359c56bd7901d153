#pragma once

#include "shape/kernels/PlaneD.h"
#include "shape/kernels/Vec3D.h"

#include <cstdint>

// A triangle of a ray-counting tree. The stamp is the tree's ray stamp of the last attempt that
// tested it, so a ray visiting several nodes tests it once.
struct CsgTreeTriangle
{
    Vec3D corners[3];
    PlaneD plane;
    uint64_t rayStamp = 0;
};
