#pragma once

#include "core/Vec3.h"

// The point moved so that its plan offset from the anchor runs along x, along z or along one of
// the two diagonals; its height is kept. Without a stored lock (null or -1) the larger offset
// decides, switching to the diagonal at a ratio of 1:2; with a lock given, the choice is stored
// once the larger offset exceeds 6 (0 along x, 1 along z, 2 dz = dx, 3 dz = -dx) and then forced.
Vec3 ConstrainPlanDirection(const Vec3& anchor, const Vec3& point, int* lock = nullptr);
