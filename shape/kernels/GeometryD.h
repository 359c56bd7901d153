#pragma once

#include "core/BoundBoxD.h"
#include "core/Vec3d.h"
#include "shape/kernels/PlaneD.h"
#include "shape/kernels/Vec3D.h"

#include <vector>

struct Vec3;

// Stateless double-precision helpers for the code that float geometry is too coarse for: roof
// skeletons, snapping, offsetting, corner rounding, ray casts and the solid kernels.

struct Vec2D
{
    double x, y;
};


// Closest points of the lines a0-a1 and b0-b1 (clamped to the segments with clamp). False for
// parallel lines (within about 1e-3 degrees) and zero-length segments.
bool IntersectLines2D(const Vec2D& a0, const Vec2D& a1, const Vec2D& b0, const Vec2D& b1,
                      bool clamp, Vec2D& pa, Vec2D& pb, double& ta, double& tb);
bool ClosestPointsLines3D(const Vec3D& a0, const Vec3D& a1, const Vec3D& b0, const Vec3D& b1,
                          bool clamp, Vec3D& pa, Vec3D& pb, double* ta = nullptr,
                          double* tb = nullptr);
// Earliest time in 0..1 at which the moving point touches the moving segment, or 9999999.
double MovingPointSegmentContact(const Vec2D& p0, const Vec2D& p1, const Vec2D& a0, const Vec2D& a1,
                                 const Vec2D& b0, const Vec2D& b1, Vec2D* contact = nullptr);
// The same test with the segment given at time 0 (a0, b0) and at time 1 (a1, b1), as the roof
// skeleton holds its edges.
inline double MovingPointHitsSegment(const Vec2D& p0, const Vec2D& p1, const Vec2D& a0, const Vec2D& b0,
                                     const Vec2D& a1, const Vec2D& b1, Vec2D* hit = nullptr)
{
    return MovingPointSegmentContact(p0, p1, a0, a1, b0, b1, hit);
}
double PolylineLengthD(const Vec3D* points, int count);
// Walks forward from the segment and its start distance (both updated) to the distance s.
Vec3D PointAlongPolylineD(const std::vector<Vec3D>& points, double s, int& segment,
                          double& segmentStart);
double PointLineDistanceSqD(const Vec3D& p, const Vec3D& a, const Vec3D& b);
bool PointInTriangleD(const Vec3D& p, const Vec3D& a, const Vec3D& b, const Vec3D& c,
                      bool* nearEdge = nullptr);
bool RayIntersectBoxD(const BoundBoxD& box, const Vec3D& origin, const Vec3D& direction,
                      double maxT);
// Front faces only; box (optional) rejects triangles wholly beside it.
bool RayIntersectTriangleD(const Vec3D& origin, const Vec3D& direction, double maxT,
                           const BoundBoxD* box, const Vec3D& c0, const Vec3D& c1, const Vec3D& c2,
                           Vec3D* hit = nullptr, double inflate = 0.0);
bool RayIntersectPolygonD(const Vec3D& origin, const Vec3D& direction, double maxT,
                          const BoundBoxD* box, const Vec3D* points, int count,
                          Vec3D* hit = nullptr, double inflate = 0.0);
// The same two tests under the names the roof mesher uses for them.
inline bool SegmentHitsTriangle(const Vec3D& origin, const Vec3D& direction, double length, const BoundBoxD* box,
                                const Vec3D& a, const Vec3D& b, const Vec3D& c, Vec3D* hit = nullptr,
                                double tolerance = 0.0)
{
    return RayIntersectTriangleD(origin, direction, length, box, a, b, c, hit, tolerance);
}
inline bool RayHitsPolygon(const Vec3D& origin, const Vec3D& direction, double length, const BoundBoxD* box,
                           const Vec3D* points, int count, Vec3D* hit = nullptr, double tolerance = 0.0)
{
    return RayIntersectPolygonD(origin, direction, length, box, points, count, hit, tolerance);
}
PlaneD PolygonNormalNewell(const Vec3D* points, int count);
PlaneD PolygonNormalNewellF(const Vec3* points, int count);
// Appends the two ends of the plane's cut through the triangle, or nothing.
void IntersectTrianglePlaneD(const Vec3D& c0, const Vec3D& c1, const Vec3D& c2, const PlaneD& plane,
                             std::vector<Vec3D>& out);
// Whether two triangles overlap: distances below 0.01 count as zero, coplanar pairs never
// overlap, touching intervals do.
bool TriTriIntersect(const Vec3D* a, const PlaneD& planeA, const Vec3D* b, const PlaneD& planeB);
