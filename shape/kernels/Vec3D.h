#pragma once

#include "core/Vec3d.h"

#include <cmath>

// The kernels' name for the double-precision point, for those whose float rounding would show.
using Vec3D = Vec3d;

inline Vec3D& operator+=(Vec3D& a, Vec3D b) { a.x += b.x; a.y += b.y; a.z += b.z; return a; }
inline double Length(Vec3D a) { return std::sqrt(Dot(a, a)); }

// Closest points of the lines through a0, a1 and b0, b1 (with clamp, of the segments): false when
// the lines are parallel or a segment has no length. The parameters are written when asked for.
bool ClosestPointsLines3D(const Vec3D& a0, const Vec3D& a1, const Vec3D& b0, const Vec3D& b1,
                          bool clamp, Vec3D& pa, Vec3D& pb, double* ta = nullptr,
                          double* tb = nullptr);
