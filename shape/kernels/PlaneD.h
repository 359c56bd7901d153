#pragma once

#include "shape/kernels/Vec3D.h"

// Plane a·x + b·y + c·z + d = 0 in double precision.
struct PlaneD
{
    double a, b, c, d;

    double Value(const Vec3D& p) const { return a * p.x + b * p.y + c * p.z + d; }
};
