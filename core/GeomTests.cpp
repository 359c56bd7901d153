// Ray, segment and plane tests and small constructions.
#include "core/GeomTests.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Plane.h"
#include "core/RayBoxSlab.h"
#include "core/ViewRect.h"

#include <algorithm>
#include <cmath>

namespace {
using D3 = Vec3d;
D3 ToD3(const Vec3& v) { return {v.x, v.y, v.z}; }

// All three points beyond the same face of the box.
bool OutsideBox(const Box3& b, const Vec3& p0, const Vec3& p1, const Vec3& p2)
{
    // Conservative: a triangle that passes diagonally outside a corner or edge of the box is kept,
    // because no single face separates it. A vertex exactly on a face does not count as beyond it.
    return (p0.x < b.minX && p1.x < b.minX && p2.x < b.minX) ||
           (p0.x > b.maxX && p1.x > b.maxX && p2.x > b.maxX) ||
           (p0.z < b.minZ && p1.z < b.minZ && p2.z < b.minZ) ||
           (p0.z > b.maxZ && p1.z > b.maxZ && p2.z > b.maxZ) ||
           (p0.y < b.minY && p1.y < b.minY && p2.y < b.minY) ||
           (p0.y > b.maxY && p1.y > b.maxY && p2.y > b.maxY);
}
} // namespace

bool RayIntersectTriangle(const Vec3& origin, const Vec3& dir, float maxDist, const Vec3& a,
                          const Vec3& b, const Vec3& c, Vec3* hit, Vec2* uv)
{
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 pv = Cross(dir, e2);
    const float det = Dot(e1, pv);
    if (det == 0.0f)
        return false;
    const Vec3 tv = origin - a;
    // u and v stay multiplied by det until a hit is certain, so most rejections need no division.
    const float u = Dot(tv, pv);
    // This also drops triangles seen from behind: with det negative, no u can be both at least 0
    // and at most det.
    if (u < 0.0f || u > det)
        return false;
    const Vec3 qv = Cross(tv, e1);
    const float v = Dot(dir, qv);
    if (v < 0.0f || u + v > det)
        return false;
    const float t = Dot(e2, qv) / det;
    if (t < 0.0f || t > maxDist)
        return false;
    if (hit)
        *hit = origin + dir * t;
    if (uv)
        *uv = {u / det, v / det};
    return true;
}

// Neither hit nor uv is touched on a miss. The bounds are compared with the triangle as given,
// before growth moves its vertices.
bool RayIntersectTriangleBounded(const Vec3& origin, const Vec3& dir, float maxDist,
                                 const Box3* bounds, const Vec3& a, const Vec3& b, const Vec3& c,
                                 Vec3* hit, Vec2* uv, float growth)
{
    if (bounds && OutsideBox(*bounds, a, b, c))
        return false;
    const D3 o = ToD3(origin), dv = ToD3(dir);
    double t = 0.0, u = 0.0, v = 0.0;
    if (!RayHitsTriangleD(o, dv, maxDist, ToD3(a), ToD3(b), ToD3(c), growth, t, u, v))
        return false;
    if (hit)
        *hit = {static_cast<float>(o.x + dv.x * t), static_cast<float>(o.y + dv.y * t),
                static_cast<float>(o.z + dv.z * t)};
    if (uv)
        *uv = {static_cast<float>(u), static_cast<float>(v)};
    return true;
}

// The vertices come by value, so growing them leaves the caller's points alone. On a miss by
// distance t has already been overwritten; u and v are written only for a hit.
bool RayHitsTriangleD(const Vec3d& origin, const Vec3d& dir, double maxT, Vec3d a, Vec3d b, Vec3d c,
                      double growth, double& t, double& u, double& v)
{
    if (growth > 0.0) {
        // Growth is a fixed distance from the centroid, not a scale: with growth 1, a vertex 10
        // away moves to 11 and one 2 away to 3. This closes hairline gaps between neighbouring
        // triangles.
        const D3 m{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        for (D3* p : {&a, &b, &c}) {
            const D3 d = *p - m;
            const double len = std::sqrt(Dot(d, d));
            // A vertex on the centroid has no direction to move in and stays put.
            if (len > 0.0)
                *p = *p + d * (growth / len);
        }
    }
    const D3 e1 = b - a, e2 = c - a;
    const D3 pv = Cross(dir, e2);
    const double det = Dot(e1, pv);
    // Stricter than the float test: det shrinks with the triangle's area and with the angle to the
    // ray, so tiny or nearly edge-on triangles are missed as well as those facing away.
    if (det < kEpsilon)
        return false;
    const D3 tv = origin - a;
    const double du = Dot(tv, pv);
    if (du < 0.0 || du > det)
        return false;
    const D3 qv = Cross(tv, e1);
    const double dv = Dot(dir, qv);
    if (dv < 0.0 || du + dv > det)
        return false;
    t = Dot(e2, qv) / det;
    if (t < 0.0 || t > maxT)
        return false;
    u = du / det;
    v = dv / det;
    return true;
}

// The hit is the first in fan order, not necessarily the nearest along the ray, which matters only
// if the outline is not flat. Fewer than 3 points never hit.
bool RayIntersectTriangleFan(const Vec3& origin, const Vec3& dir, float maxDist, const Box3* bounds,
                             const Vec3* points, int count, Vec3* hit, float growth)
{
    for (int i = 1; i + 1 < count; ++i)
        if (RayIntersectTriangleBounded(origin, dir, maxDist, bounds, points[0], points[i],
                                        points[i + 1], hit, nullptr, growth))
            return true;
    return false;
}

bool RayIntersectBox(const Box3& box, const Vec3& origin, const Vec3& dir, float maxDist,
                     Vec3* entry, float tolerance)
{
    // Laid out by axis, as the slab test takes its bounds, origin and direction as arrays.
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {box.minX, box.minY, box.minZ};
    const float hi[3] = {box.maxX, box.maxY, box.maxZ};
    float p[3];
    if (!RayBoxSlab(lo, hi, o, d, kEpsilon, maxDist, tolerance, p))
        return false;
    if (entry)
        *entry = {p[0], p[1], p[2]};
    return true;
}

bool RayHitsBoxD(const double lo[3], const double hi[3], const double origin[3],
                 const double dir[3], double maxT, double tolerance)
{
    double p[3];
    return RayBoxSlab(lo, hi, origin, dir, double(kEpsilon), maxT, tolerance, p);
}

// Normal of (b - a) x (c - a), the side from which the ray tests above count a hit.
Vec3& TriangleNormal(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& c)
{
    out = Cross(b - a, c - a);
    Vec3Normalize(out);
    return out;
}

Vec3& PolygonNormal(Vec3& out, const Vec3* points, int count)
{
    // Cleared before the points are read, so out must not be one of them.
    out = {0, 0, 0};
    if (count < 3)
        return out;
    // Summing over the closing edge and all others makes concave or collinear corners harmless.
    // The square (0,0,0), (0,0,1), (1,0,1), (1,0,0) sums to y = 2, twice its area, and so faces
    // +y.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vec3& p = points[j];
        const Vec3& q = points[i];
        out.x += (p.y - q.y) * (p.z + q.z);
        out.y += (p.z - q.z) * (p.x + q.x);
        out.z += (p.x - q.x) * (p.y + q.y);
    }
    Vec3Normalize(out);
    return out;
}

void PlanPolygonPlane(Plane& out, const Vec2* points, int count)
{
    out = {{0, 0, 0}, 0};
    if (count < 3)
        return;
    // The y term of the Newell normal of the points (x, 0, y).
    double ny = 0.0;
    // Only the sign matters, as the outline is flat. The counter-clockwise (0,0), (1,0), (1,1)
    // sums to 1 + 0 - 2 = -1, giving normal -y; an outline of zero area keeps the zero normal.
    for (int i = 0, j = count - 1; i < count; j = i++)
        ny += (static_cast<double>(points[j].y) - points[i].y) *
              (static_cast<double>(points[j].x) + points[i].x);
    if (ny != 0.0)
        out.normal.y = ny > 0.0 ? 1.0f : -1.0f;
}

Vec3& ClosestPointOnSegment(Vec3& out, const Vec3& p, const Vec3& a, const Vec3& b, float* param,
                            bool clamp)
{
    const D3 ab = ToD3(b) - ToD3(a);
    const double l2 = Dot(ab, ab);
    // Both ends coincide, so there is no line to project on and a is the answer.
    if (l2 == 0.0) {
        out = a;
        if (param)
            *param = 0.0f;
        return out;
    }
    double t = Dot(ToD3(p) - ToD3(a), ab) / l2;
    // Stored unclamped so the caller can tell that p lies past an end: on a segment from x = 0 to
    // 10, a p at x = 15 gives 1.5, while the clamped point is at x = 10.
    if (param)
        *param = static_cast<float>(t);
    if (clamp)
        t = std::clamp(t, 0.0, 1.0);
    out = {static_cast<float>(a.x + ab.x * t), static_cast<float>(a.y + ab.y * t),
           static_cast<float>(a.z + ab.z * t)};
    return out;
}

bool ClosestPointsOfSegments(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1,
                             Vec3& outA, Vec3& outB, float* tA, float* tB, bool clamp)
{
    const Vec3 dA = a1 - a0, dB = b1 - b0;
    Vec3 nA = dA, nB = dB;
    Vec3Normalize(nA);
    Vec3Normalize(nB);
    // Tested on unit directions, so the lengths of the segments do not affect what counts as
    // parallel.
    if (std::fabs(Dot(nA, nB)) >= 1.0f || dA == Vec3{0, 0, 0} || dB == Vec3{0, 0, 0})
        return false;
    const float ab = Dot(dA, dB), aa = Dot(dA, dA), bb = Dot(dB, dB);
    const float den = aa * bb - ab * ab;
    if (den == 0.0f)
        return false;
    const Vec3 r = a0 - b0;
    const float e = Dot(r, dB);
    // At the closest approach the connecting line is perpendicular to both directions; these are
    // the two resulting equations solved for sA, then sB. sB uses sA before clamping.
    float sA = (ab * e - Dot(r, dA) * bb) / den;
    float sB = (sA * ab + e) / bb;
    if (clamp) {
        sA = std::clamp(sA, 0.0f, 1.0f);
        sB = std::clamp(sB, 0.0f, 1.0f);
    }
    outA = a0 + dA * sA;
    outB = b0 + dB * sB;
    if (tA)
        *tA = sA;
    if (tB)
        *tB = sB;
    return true;
}

bool IntersectLinePlane(const Vec3& a, const Vec3& b, const Plane& plane, Vec3& out)
{
    const Vec3 d = b - a;
    const float denom = Dot(plane.normal, d);
    // denom is the distance from a to b measured along a unit normal, so two points almost level
    // with the plane count as parallel however far apart they are.
    if (std::fabs(denom) < kEpsilon) {
        out = {0, 0, 0};
        return false;
    }
    // Points on the plane satisfy normal . p + d = 0. For normal +y, d = -5 and a line from y = 0
    // to 10, t = 5 / 10 = 0.5.
    const float t = -(Dot(plane.normal, a) + plane.d) / denom;
    out = a + d * t;
    return true;
}

// The centre is where the perpendicular bisectors of a-b and a-c cross in plan. For (0,0), (2,0),
// (0,2) in x and z they cross at (1,1), radius 1.41.
float CircleThroughPoints(const Vec3& a, const Vec3& b, const Vec3& c, Vec3* centre)
{
    // Written first so that every failing return leaves a as the centre.
    if (centre)
        *centre = a;
    const Vec3 mAB{(a.x + b.x) / 2, a.y, (a.z + b.z) / 2};
    const Vec3 mAC{(a.x + c.x) / 2, a.y, (a.z + c.z) / 2};
    Vec3 pAB{-(b.z - a.z), 0, b.x - a.x};
    Vec3 pAC{-(c.z - a.z), 0, c.x - a.x};
    // Rejects b or c within 0.01 of a in plan, where the bisector's direction would be noise.
    if (Vec3Normalize(pAB) <= 0.01f || Vec3Normalize(pAC) <= 0.01f)
        return 0.0f;
    Vec3 qA, qB;
    // Unclamped, because the bisectors are given as unit-long pieces and the centre usually lies
    // beyond them. Collinear points give parallel bisectors and fail here.
    if (!ClosestPointsOfSegments(mAB, mAB + pAB, mAC, mAC + pAC, qA, qB, nullptr, nullptr, false))
        return 0.0f;
    // Both bisectors lie at height a.y and should meet; a gap of 0.01 or more means the crossing
    // is too imprecise to use.
    if (LengthSq(qA - qB) >= 1e-4f)
        return 0.0f;
    const Vec3 m = (qA + qB) * 0.5f;
    if (centre)
        *centre = m;
    return Length(m - a);
}

// Each normal is weighted by the area of the triangle p forms with the other two vertices, so at a
// vertex only that vertex's normal counts. Areas carry no sign, so p is expected inside the
// triangle.
Vec3& InterpolateNormal(Vec3& out, const Vec3* va, const Vec3* vb, const Vec3* vc, const Vec3& p)
{
    auto twiceArea = [](const Vec3& x, const Vec3& y, const Vec3& z) {
        return static_cast<double>(Length(Cross(y - x, z - x)));
    };
    const double area = twiceArea(va[0], vb[0], vc[0]);
    if (area == 0.0) {
        out = va[1];
        return out;
    }
    const float wa = static_cast<float>(twiceArea(p, vb[0], vc[0]) / area);
    const float wb = static_cast<float>(twiceArea(p, vc[0], va[0]) / area);
    const float wc = static_cast<float>(twiceArea(p, va[0], vb[0]) / area);
    out = va[1] * wa + vb[1] * wb + vc[1] * wc;
    Vec3Normalize(out);
    return out;
}

float SideOfLineXZ(const Vec3& a, const Vec3& b, const Vec3& p)
{
    Vec3 u{a.x - b.x, 0, a.z - b.z};
    Vec3 w{p.x - b.x, 0, p.z - b.z};
    Vec3Normalize(u);
    Vec3Normalize(w);
    // With b at the origin and a along +z, a point along +x gives +1. A point on the line also
    // gives +1, so the result is never 0.
    return u.x * w.z - u.z * w.x > 0.0f ? -1.0f : 1.0f;
}

float Box3SnapTolerance(const Box3& box)
{
    const float e =
        0.1f * std::max({box.maxX - box.minX, box.maxY - box.minY, box.maxZ - box.minZ});
    // Written as a negation so that NaN also ends at 2. A largest extent of 40 gives 4.
    if (!(e > 2.0f))
        return 2.0f;
    return e < 6.0f ? e : 6.0f;
}

void Vec3Orthonormalize(const Vec3& a, Vec3& b)
{
    // a x (b x a) is the part of b perpendicular to a, so b keeps its general direction.
    Vec3 w = Cross(b, a);
    Vec3Normalize(w);
    b = Cross(a, w);
    Vec3Normalize(b);
    // A normalised vector has squared length 1; less than 0.81 means nothing usable was left, as
    // when b is parallel to a, and a fixed axis replaces it. For a pointing up that axis is +z,
    // since +y would be a itself.
    if (LengthSq(b) < 0.81f) {
        const bool nearUp =
            std::fabs(a.x) < 0.01f && std::fabs(a.y - 1.0f) < 0.01f && std::fabs(a.z) < 0.01f;
        b = nearUp ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    }
}

unsigned ProjectPoint(const Vec3& p, Vec2& screen, const ViewRect& viewport,
                      const Mat4& viewProjection)
{
    float v[4] = {p.x, p.y, p.z, 1.0f};
    Mat4TransformVec4(viewProjection, v);
    const float x = v[0], y = v[1], z = v[2], w = v[3];
    // Compared with w before the divide, so the bits hold for points behind the eye too, and
    // several can be set at once.
    unsigned code = 0;
    if (x < -w)
        code |= OutLeft;
    if (x > w)
        code |= OutRight;
    if (y > w)
        code |= OutTop;
    if (y < -w)
        code |= OutBottom;
    if (z < 0.0f)
        code |= OutBehind;
    if (z > w)
        code |= OutBeyondFar;
    // Returns before the division by w, which has no meaningful screen position to give here.
    if (z < 0.0f) {
        screen = {0, 0};
        return code;
    }
    // Maps -1..1 to the viewport: x / w = 0.5 in a width of 800 lands 600 from the left. Points
    // off screen are still written, so callers need the code to tell.
    screen = {(x / w + 1.0f) * viewport.width / 2.0f + viewport.left,
              (1.0f - y / w) * viewport.height / 2.0f + viewport.top};
    return code;
}
