#pragma once

#include "core/Vec3d.h"

#include <cmath>

// The solid kernels' double-precision point: the core's, with the few operations they add.
using Vec3D = Vec3d;

inline Vec3D operator-(Vec3D a)
{
    return {-a.x, -a.y, -a.z};
}
inline double LengthD(Vec3D a)
{
    return std::sqrt(Dot(a, a));
}

// Leaves vectors of length 1e-5 or less unchanged; returns the length measured before.
inline double NormalizeD(Vec3D& v)
{
    const double len = LengthD(v);
    if (len > 1e-5) {
        v.x /= len;
        v.y /= len;
        v.z /= len;
    }
    return len;
}
