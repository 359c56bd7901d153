#pragma once

#include "core/Vec3.h"

#include <cmath>

// Plan (x and z) measures shared by the contour surface and the triangulation under it.
inline float PlanDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }
