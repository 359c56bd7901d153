#pragma once

#include "core/Vec3d.h"

struct Box3;
struct Mat4;
struct Plane;
struct Vec2;
struct Vec3;
struct ViewRect;

// Ray, segment, plane and projection tests. Distances along a ray are in multiples of the
// direction's length; callers pass unit directions, so they are inches.

// One-sided Moller-Trumbore: only triangles whose normal (B - A) x (C - A) faces the ray are hit.
// A hit exactly at maxDist counts. uv receives the barycentric weights of B and C.
bool RayIntersectTriangle(const Vec3& origin, const Vec3& dir, float maxDist, const Vec3& a,
                          const Vec3& b, const Vec3& c, Vec3* hit = nullptr, Vec2* uv = nullptr);
// The same in double precision, rejected early when the triangle lies wholly beyond one face of
// bounds, and with each vertex pushed growth inches away from the centroid.
bool RayIntersectTriangleBounded(const Vec3& origin, const Vec3& dir, float maxDist,
                                 const Box3* bounds, const Vec3& a, const Vec3& b, const Vec3& c,
                                 Vec3* hit = nullptr, Vec2* uv = nullptr, float growth = 0.0f);
// The fan (p0, pi, pi+1); true at the first triangle hit.
bool RayIntersectTriangleFan(const Vec3& origin, const Vec3& dir, float maxDist, const Box3* bounds,
                             const Vec3* points, int count, Vec3* hit = nullptr,
                             float growth = 0.0f);
// Slab test. An entry closer than 1e-5 or at maxDist or beyond does not count; an origin inside
// the box is its own entry point.
bool RayIntersectBox(const Box3& box, const Vec3& origin, const Vec3& dir, float maxDist,
                     Vec3* entry = nullptr, float tolerance = 0.0f);
// The double-precision kernels of the two tests above, for callers that keep doubles: t is the
// ray parameter, u and v the weights of b and c.
bool RayHitsTriangleD(const Vec3d& origin, const Vec3d& dir, double maxT, Vec3d a, Vec3d b, Vec3d c,
                      double growth, double& t, double& u, double& v);
bool RayHitsBoxD(const double lo[3], const double hi[3], const double origin[3],
                 const double dir[3], double maxT, double tolerance);

Vec3& TriangleNormal(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& c);
// Newell normal, normalised; zero for fewer than 3 points.
Vec3& PolygonNormal(Vec3& out, const Vec3* points, int count);
// Plane of a plan outline taken as (x, 0, y): normal -y for counter-clockwise (x right, y up).
void PlanPolygonPlane(Plane& out, const Vec2* points, int count);

// Nearest point of the line a-b to p; param receives t before clamping.
Vec3& ClosestPointOnSegment(Vec3& out, const Vec3& p, const Vec3& a, const Vec3& b,
                            float* param = nullptr, bool clamp = true);
// Mutually closest points of two lines, each optionally clamped to its segment (without
// re-projecting); false for parallel or degenerate input, and then nothing is written.
bool ClosestPointsOfSegments(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1,
                             Vec3& outA, Vec3& outB, float* tA = nullptr, float* tB = nullptr,
                             bool clamp = true);
// Where the line through a and b meets the plane, also outside the segment; false and (0, 0, 0)
// when parallel.
bool IntersectLinePlane(const Vec3& a, const Vec3& b, const Plane& plane, Vec3& out);
// Radius of the horizontal circle through the three points in plan at height a.y; 0 (and
// centre a) when there is none.
float CircleThroughPoints(const Vec3& a, const Vec3& b, const Vec3& c, Vec3* centre = nullptr);
// Each vertex is a position followed by its normal.
Vec3& InterpolateNormal(Vec3& out, const Vec3* va, const Vec3* vb, const Vec3* vc, const Vec3& p);
// -1 or +1: the side of p relative to the plan line from b towards a.
float SideOfLineXZ(const Vec3& a, const Vec3& b, const Vec3& p);
// A tenth of the largest extent, limited to 2..6 inches.
float Box3SnapTolerance(const Box3& box);
// Makes b a unit vector perpendicular to a.
void Vec3Orthonormalize(const Vec3& a, Vec3& b);

// Screen outcode bits of ProjectPoint.
enum ProjectOutcode : unsigned {
    OutLeft = 1,
    OutRight = 2,
    OutTop = 4,
    OutBottom = 8,
    OutBehind = 16,
    OutBeyondFar = 32,
};
// Screen y grows downwards; a point behind the eye is written as (0, 0).
unsigned ProjectPoint(const Vec3& p, Vec2& screen, const ViewRect& viewport,
                      const Mat4& viewProjection);
