#pragma once

#include "core/Plane.h"
#include "core/Vec3.h"

#include <vector>

// Clips a closed polygon by the planes (keeping their non-negative sides). Keeps the result and
// returns true when more than 2 points remain; otherwise empties the list and returns false.
bool ClipClosedPolygonToPlanes(std::vector<Vec3>& points, const Plane* planes, int planeCount);
