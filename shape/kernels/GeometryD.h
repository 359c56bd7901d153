#pragma once

#include "core/BoundBoxD.h"
#include "shape/kernels/PlaneD.h"
#include "shape/kernels/Vec3D.h"

// Stateless double-precision helpers of the solid kernels.

// True when p's projection lies in the triangle (tolerance 1e-5); nearEdge, when given, tells
// whether p lies within about 0.003 of an edge.
bool PointInTriangleD(const Vec3D& p, const Vec3D& a, const Vec3D& b, const Vec3D& c,
                      bool* nearEdge = nullptr);
// Slab test; an origin inside the box always hits.
bool RayIntersectBoxD(const BoundBoxD& box, const Vec3D& origin, const Vec3D& direction,
                      double maxT);
// Plane of a polygon by Newell's method; all four values 0 for fewer than three points.
PlaneD PolygonNormalNewell(const Vec3D* points, int count);
// Whether two triangles overlap: distances below 0.01 count as zero, coplanar pairs never
// overlap, touching intervals do.
bool TriTriIntersect(const Vec3D* a, const PlaneD& planeA, const Vec3D* b, const PlaneD& planeB);
