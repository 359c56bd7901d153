#pragma once

#include "core/Vec3.h"

// Squared distance of two points: limits compared against a squared length need no root.
inline float Vec3DistanceSq(Vec3 a, Vec3 b) { return LengthSq(a - b); }
