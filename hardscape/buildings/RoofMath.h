#pragma once

#include "core/Vec3.h"
#include "shape/kernels/Vec3D.h"

// The roof's wavefront never rises past this height: a level still open there failed.
inline constexpr double kRoofTop = 2400.0;

inline Vec3D RoofUnit(Vec3D v)
{
    NormalizeD(v);
    return v;
}

// Meshes take floats; the roof is built in doubles.
inline Vec3 RoofToFloat(const Vec3D& p) { return {float(p.x), float(p.y), float(p.z)}; }
