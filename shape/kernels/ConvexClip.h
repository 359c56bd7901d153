#pragma once

#include "core/MeshVertex.h"
#include "core/Plane.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "shape/kernels/ClipPoint.h"
#include "shape/kernels/Line2.h"

#include <vector>

// Stateless clipping and splitting of points, segments and polygons by planes, lines, axes,
// rectangles and convex outlines. Callers own every list.

// Clips the chain of n points (the closing edge is not clipped; repeat the first point to clip
// a closed outline) keeping the side where the plane's value is >= 0. out has room for 2n points.
int ClipPolygonToPlane(const Vec3* in, int n, Vec3* out, const Plane& plane);
// Clips by each plane in turn; empties the list and returns false as soon as fewer than two
// points remain.
bool ClipPolygonToPlanes(std::vector<Vec3>& points, const Plane* planes, int planeCount);
// Clips a closed polygon by the planes (keeping their non-negative sides). Keeps the result and
// returns true when more than 2 points remain; otherwise empties the list and returns false.
bool ClipClosedPolygonToPlanes(std::vector<Vec3>& points, const Plane* planes, int planeCount);
// Keeps the non-negative side of every plane (1e-5 band); false when the segment lies wholly
// outside one of them. moved tells whether an endpoint was cut.
bool ClipSegmentToPlanes(Vec3& p0, Vec3& p1, const Plane* planes, int planeCount, bool& moved);

// Appends the segment's parts to the front and back lists as point pairs.
void SplitSegmentByLine2D(const Vec2& start, const Vec2& end, const Line2& line,
                          std::vector<Vec2>& front, std::vector<Vec2>& back);
// Sorts segments (point pairs) into the parts inside and outside a clockwise convex outline.
void SplitSegmentsByConvexPolygon2D(const std::vector<Vec2>& segments,
                                    const std::vector<Vec2>& outline, std::vector<Vec2>& outside,
                                    std::vector<Vec2>& inside);
// The same split as the grass map keeps the frustum's edges inside its square with: the inside
// pieces first.
inline void ClipSegmentsToPolygon(const std::vector<Vec2>& segments, const std::vector<Vec2>& polygon,
                                  std::vector<Vec2>& inside, std::vector<Vec2>& cutAway)
{
    SplitSegmentsByConvexPolygon2D(segments, polygon, cutAway, inside);
}
// Keeps the part of the polygon on one side of x = value (axis 0) or y = value (axis 1); side +1
// keeps what lies above the value, -1 what lies below.
void ClipPolygonToAxis2D(const std::vector<Vec2>& in, std::vector<Vec2>& out, int axis,
                         float value, int side);
// Clips to the rectangle; a result of fewer than three points empties the polygon.
void ClipPolygonToRect2D(std::vector<Vec2>& polygon, const Rect2& rect);

// Cohen-Sutherland in homogeneous coordinates; true when a visible part remains in a and b.
bool ClipSegmentToViewVolume(ClipPoint& a, ClipPoint& b, int outcodeA, int outcodeB);

// Splits a polygon of mesh vertices at component (0 x, 1 y, 2 z) = value (points within 1e-5
// lie on it), every attribute interpolated at the cut: above takes the greater side, below the
// smaller.
void SplitPolygonAtCoordinate(const std::vector<MeshVertex>& polygon,
                              std::vector<MeshVertex>& above, std::vector<MeshVertex>& below,
                              int component, float value);

// Ends the polyline where it first comes within 0.1 (in plan) of the closed outline. result may
// be the polyline itself.
void ClipPolylineAtOutline(const std::vector<Vec3>& polyline, const std::vector<Vec3>& outline,
                           std::vector<Vec3>& result);
