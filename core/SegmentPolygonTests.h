#pragma once

#include <vector>

struct Vec3;

// With every height taken as 0: the index of the edge of the closed outline that comes closer
// than sqrt(1e-5) to the segment a-b, the one nearest a when several do; -1 when none does.
int SegmentPolygonIntersectXZ(const Vec3& a, const Vec3& b, const std::vector<Vec3>& outline);
