#pragma once

#include "core/Vec3.h"

// The points p with dot(normal, p) + d = 0.
struct Plane
{
    Vec3 normal;
    float d;
};

// Collinear or coincident points leave a zero normal and d = 0.
void PlaneFromPoints(Plane& plane, const Vec3& a, const Vec3& b, const Vec3& c);
