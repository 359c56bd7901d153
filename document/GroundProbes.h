#pragma once

#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;

// Vertical probes through which objects standing on the ground find its height: a ray from
// y = 7200 straight down to y = -7200 through the open design's ray pick.
// Height of the ground under the point's x and z; 0 when nothing is hit.
float GetGroundHeightAt(const Vec3& point, Object* ignore = nullptr,
                        PickQuery::FilterFn filter = nullptr);
// Height of the ground under the point for the ground modes 1 to 4 of SplinePoints, which
// differ in what counts as ground: the terrain alone (1), also what others build on (2), also
// what models stand on (3), or the terrain and the filtered objects (4); 0 when nothing is hit.
float GroundHeightForSplineMode(const Vec3& point, int groundMode);
// The first surface of the objects the pick flags select, straight down under (x, z): false when
// nothing is hit.
bool ProbeSurfaceDown(float x, float z, uint32_t flags, float& hitY);
// Height of the first surface met from above under the point: the terrain and what others build
// on (patios, decking, roads); 0 off the lot and over nothing.
float GetGroundHeight(const Vec3& point);
// The lowest ground under the points (0 under a point where nothing is hit; 0 for no points).
float LowestGroundUnderPoints(const std::vector<Vec3>& points);
// Area between an open polyline and the higher of the ground and baseHeight, sampled once per
// inch of plan length (square inches).
float ExposedFaceArea(const std::vector<Vec3>& polyline, float baseHeight);
