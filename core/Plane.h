#pragma once

#include "core/Vec3.h"

// The points p with dot(normal, p) + d = 0.
struct Plane
{
    Vec3 normal;
    float d;
};

// Collinear or coincident points leave a zero normal and d = 0.
inline void PlaneFromPoints(Plane& plane, const Vec3& a, const Vec3& b, const Vec3& c)
{
    plane.normal = Cross(b - a, c - a);
    Vec3Normalize(plane.normal);
    plane.d = -Dot(plane.normal, a);
}
