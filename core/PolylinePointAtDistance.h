#pragma once

#include "core/Vec3.h"

#include <vector>

// The point at plan distance s along the polyline: segment lengths measured in x and z, the
// point interpolated in all three coordinates. A closed polyline runs back to its first point;
// distances beyond the end give the end, below 0 the start.
Vec3 PolylinePointAtDistance(const std::vector<Vec3>& points, float s, bool closed);
