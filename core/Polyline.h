#pragma once

#include "core/Vec2.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

struct Mat4;

// Point lists as polylines and polygons. "Closed" is always a separate flag: the closing segment
// back to the first point is implied, never stored. Names ending in XZ use only x and z.

float PolylineLength(const Vec3* points, int count, bool closed);
float PolylineLengthXZ(const Vec3* points, int count, bool closed);
float PolylineLength2D(const Vec2* points, int count, bool closed);
float PolygonAreaXZ(const std::vector<Vec3>& points);
// Area of a planar polygon in its own plane; 0 when degenerate.
float PolygonArea3D(const std::vector<Vec3>& points);

// Clockwise with x to the right and y up.
bool PolygonIsClockwise(const std::vector<Vec2>& points);
bool PolygonFacesUp(const std::vector<Vec3>& points);
bool PointInPolygon(const std::vector<Vec2>& polygon, const Vec2& p);
bool PointInPolygonXZ(const std::vector<Vec3>& polygon, const Vec2& p);

// Where a walk along a polyline stands between calls; {0, 0} starts at the beginning.
struct PolylineWalkState
{
    int Segment;
    float Start; // distance along the polyline at which Segment starts
};
// The point at distance s. Walks only forward from the state; stopFlags (one per point) make it
// stop at a flagged point.
Vec3& PolylineWalk(const std::vector<Vec3>& points, float s, Vec3& out, PolylineWalkState& state,
                   bool closed, const uint8_t* stopFlags = nullptr);
// Segment lengths measured in plan; the point is interpolated in 3D.
Vec3& PolylineWalkXZ(const std::vector<Vec3>& points, float s, Vec3& out,
                     PolylineWalkState& state, bool closed, const uint8_t* stopFlags = nullptr);
// Nearest point; param receives the segment parameter before clamping. In plan mode distances
// ignore y but the point keeps the polyline's height.
Vec3& ClosestPointOnPolyline(Vec3& out, const Vec3& p, const std::vector<Vec3>& points,
                             bool closed, float* distance = nullptr, int* segment = nullptr,
                             float* param = nullptr, bool plan = false);
// Plan length up to the point nearest p over the total plan length, at most 1.
float FractionAlongPolylineXZ(const Vec3& p, const std::vector<Vec3>& points, bool closed);

// Crossing of the two lines with each parameter clamped to its segment; the segments really
// cross when outA and outB coincide.
bool IntersectSegments2D(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1,
                         Vec2& outA, Vec2& outB, float& tA, float& tB);
bool SegmentsCross2D(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1);
// Crossings of a-b with the closed outline, ordered by distance from a; skipFlags (one per edge)
// equal to 1 leave an edge out.
void SegmentPolygonIntersections(const Vec2& a, const Vec2& b, const std::vector<Vec2>& outline,
                                 std::vector<Vec2>& out, const uint8_t* skipFlags = nullptr);
// Index of the outline edge whose plan crossing with a-b lies nearest to a, or -1.
int SegmentPolygonFirstHitXZ(const Vec3& a, const Vec3& b, const std::vector<Vec3>& outline,
                             Vec3& out, float& distanceSq);

// Ground modes of SplinePoints.
enum SplineGround : int {
    SplineKeepHeight = 0,
    // 1 to 4: y becomes the height of the ground under the point (the caller's ground height).
    SplineOnTerrain = 1,
    SplineOnBuiltGround = 2,      // also objects others build on
    SplineOnStandingGround = 3,   // also objects models stand on
    SplineOnGroundFiltered = 4,   // terrain and the objects the pick filter accepts
    SplineFlat = 5, // y = 0
};
// Height of the ground under the point for the ground modes 1 to 4. The ground is the open
// design's, which core cannot see: a caller that drapes a curve over it passes the design's
// probe (GroundHeightForSplineMode, document/GroundProbes.h).
using SplineGroundHeight = float (*)(const Vec3& point, int groundMode);
// Cubic Hermite curve through the control points, n samples per segment. smoothFlags (one per
// point, optional) give corners a zero tangent. Points closer than 1e-5 to the previous one are
// dropped unless keepDuplicates. The ground modes 1 to 4 ask groundHeight; without one there is
// no ground under any point and y becomes 0, as where the probe hits nothing.
void SplinePoints(const std::vector<Vec3>& control, const int* smoothFlags, std::vector<Vec3>& out,
                  bool closed, const Mat4* transform, int groundMode, int n,
                  bool keepDuplicates = false, SplineGroundHeight groundHeight = nullptr);
// Horizontal arc (or full circle) about centre through 16 control points; angle 0 lies on +z
// from the centre, pi/2 on +x.
void MakeArcPoints16(const Vec3& centre, std::vector<Vec3>& out, float startAngle, float endAngle,
                     float radius, int n, bool shortestWay);
