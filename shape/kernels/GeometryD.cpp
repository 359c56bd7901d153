/*
 * Answers distance, crossing and contact questions about lines, polylines, triangles and polygons
 * in double precision, with a tolerance chosen for each test. Several functions build on others:
 * 2D line crossing is solved by the 3D closest point routine, the polygon ray test fans into
 * triangle tests, and the triangle overlap test reduces both triangles to intervals along one
 * line. Nothing is stored between calls; PointAlongPolylineD continues from a cursor that its
 * caller keeps.
 */
#include "shape/kernels/GeometryD.h"

#include "core/GeomTests.h"
#include "core/GeometryHelpers.h"
#include "core/Vec3.h"

#include <algorithm>
#include <cmath>

namespace {

// Larger than any contact time, which lies in 0 to 1, so it serves both as the miss result and as
// the starting value when searching for the earliest contact.
constexpr double kNoContact = 9999999.0;
// Directions closer than this cosine (about 1e-3 degrees) count as parallel.
constexpr double kParallelCos = 0.999999999848;

double Length(const Vec3D& v)
{
    return std::sqrt(Dot(v, v));
}

Vec2D Sub(const Vec2D& a, const Vec2D& b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec2D Lerp(const Vec2D& a, const Vec2D& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec3D UnitD(Vec3D v)
{
    double d[3] = {v.x, v.y, v.z};
    NormalizeD(d);
    return {d[0], d[1], d[2]};
}

// Squared distance from p to the segment a-b; a zero-length segment gives a.
double SegmentDistanceSq(const Vec3D& p, const Vec3D& a, const Vec3D& b)
{
    const Vec3D e = b - a;
    const double ee = Dot(e, e);
    const double t = ee > 0.0 ? std::clamp(Dot(p - a, e) / ee, 0.0, 1.0) : 0.0;
    const Vec3D d = p - (a + e * t);
    return Dot(d, d);
}

} // namespace

// Works in the plane z = 0. Without clamp, pa and pb are the same crossing apart from rounding;
// with clamp they can differ, so a caller must compare them to know whether the segments really
// meet. The outputs are written only on success.
bool IntersectLines2D(const Vec2D& a0, const Vec2D& a1, const Vec2D& b0, const Vec2D& b1,
                      bool clamp, Vec2D& pa, Vec2D& pb, double& ta, double& tb)
{
    const Vec3D dA = {a1.x - a0.x, a1.y - a0.y, 0.0};
    const Vec3D dB = {b1.x - b0.x, b1.y - b0.y, 0.0};
    Vec3D ua = dA, ub = dB;
    // A zero-length direction stays zero and passes the parallel test below; ClosestPointsLines3D
    // then rejects it.
    if (const double l = Length(ua); l != 0.0)
        ua = ua * (1.0 / l);
    if (const double l = Length(ub); l != 0.0)
        ub = ub * (1.0 / l);
    if (std::fabs(Dot(ua, ub)) >= kParallelCos)
        return false;
    Vec3D a = {a0.x, a0.y, 0.0}, b = {b0.x, b0.y, 0.0}, qa, qb;
    double sa = 0.0, sb = 0.0;
    if (!ClosestPointsLines3D(a, a + dA, b, b + dB, clamp, qa, qb, &sa, &sb))
        return false;
    pa = {qa.x, qa.y};
    pb = {qb.x, qb.y};
    ta = sa;
    tb = sb;
    return true;
}

bool ClosestPointsLines3D(const Vec3D& a0, const Vec3D& a1, const Vec3D& b0, const Vec3D& b1,
                          bool clamp, Vec3D& pa, Vec3D& pb, double* ta, double* tb)
{
    const Vec3D dA = a1 - a0, dB = b1 - b0;
    if (std::fabs(Dot(UnitD(dA), UnitD(dB))) >= kParallelCos)
        return false;
    if ((dA.x == 0 && dA.y == 0 && dA.z == 0) || (dB.x == 0 && dB.y == 0 && dB.z == 0))
        return false;
    // Setting the joining vector at right angles to both directions gives two linear equations in
    // sa and sb, and v is their determinant. For A from (0,0,0) to (2,0,0) and B from (1,-1,3) to
    // (1,1,3), aa = bb = 4, u = 0 and v = 16, so sa = sb = 0.5 and the points are (1,0,0) and
    // (1,0,3).
    const double aa = Dot(dA, dA), bb = Dot(dB, dB), u = Dot(dB, dA);
    const double v = aa * bb - u * u;
    if (v == 0.0)
        return false;
    const Vec3D r = a0 - b0;
    const double w = Dot(r, dB);
    double sa = (u * w - bb * Dot(r, dA)) / v;
    double sb = (sa * u + w) / bb;
    if (clamp) {
        // sb was derived from the unclamped sa, and each parameter is now limited on its own: the
        // result is the solution for the lines, pulled back to the segment ends.
        sa = std::clamp(sa, 0.0, 1.0);
        sb = std::clamp(sb, 0.0, 1.0);
    }
    pa = a0 + dA * sa;
    pb = b0 + dB * sb;
    if (ta)
        *ta = sa;
    if (tb)
        *tb = sb;
    return true;
}

// Finds the earliest time in 0 to 1 at which a point moving from p0 to p1 touches a segment whose
// ends move from a0 to a1 and from b0 to b1, all at constant speed. Returns kNoContact when they
// do not meet.
double MovingPointSegmentContact(const Vec2D& p0, const Vec2D& p1, const Vec2D& a0, const Vec2D& a1,
                                 const Vec2D& b0, const Vec2D& b1, Vec2D* contact)
{
    constexpr double g = 1e-5;
    // Compares the boxes swept by the segment and by the point before any equation is solved. A
    // miss found here leaves contact unwritten, while later misses set it to zero.
    const double sMinX = std::min({a0.x, b0.x, a1.x, b1.x}) - g,
                 sMaxX = std::max({a0.x, b0.x, a1.x, b1.x}) + g;
    const double sMinY = std::min({a0.y, b0.y, a1.y, b1.y}) - g,
                 sMaxY = std::max({a0.y, b0.y, a1.y, b1.y}) + g;
    const double pMinX = std::min(p0.x, p1.x) - g, pMaxX = std::max(p0.x, p1.x) + g;
    const double pMinY = std::min(p0.y, p1.y) - g, pMaxY = std::max(p0.y, p1.y) + g;
    if (pMaxX < sMinX || pMinX > sMaxX || pMaxY < sMinY || pMinY > sMaxY)
        return kNoContact;

    auto none = [&] {
        if (contact)
            *contact = {0.0, 0.0};
        return kNoContact;
    };
    // Seen from the moving end b, the point is on the segment's line when the cross product of the
    // other end and the point is zero, which gives K t^2 + L t + M = 0. For a resting segment with
    // b = (0,0) and a = (2,0), and a point going from (1,1) to (1,-1), K = 0, L = 4 and M = -2, so
    // t = 0.5 and the contact is (1,0).
    const Vec2D ra = Sub(a0, b0), rp = Sub(p0, b0);
    const Vec2D da = Sub(Sub(a1, b1), ra), dp = Sub(Sub(p1, b1), rp);
    const double K = dp.x * da.y - da.x * dp.y;
    const double L = ra.y * dp.x + rp.x * da.y - rp.y * da.x - ra.x * dp.y;
    const double M = ra.y * rp.x - ra.x * rp.y;
    double roots[2];
    int count = 0;
    if (K != 0.0) {
        const double N = L * L - 4.0 * K * M;
        if (N < 0.0)
            return none();
        // The root is added with the sign of L, so two nearly equal numbers are not subtracted.
        // The second solution then follows from the product of the roots, M / K.
        const double q = L >= 0.0 ? -0.5 * (L + std::sqrt(N)) : -0.5 * (L - std::sqrt(N));
        roots[count++] = q / K;
        roots[count++] = M / q;
    } else {
        // With K and L both zero the cross product does not change over time, so there is no
        // single moment of contact, even if the point slides along the line.
        if (L == 0.0)
            return none();
        roots[count++] = -M / L;
    }

    double best = kNoContact;
    for (int i = 0; i < count; ++i) {
        const double t = roots[i];
        // Written as a negated condition so that a NaN is skipped too: M / q is 0 / 0 when L and M
        // are both zero.
        if (!(t >= 0.0 && t <= 1.0 && t < best))
            continue;
        const Vec2D A = Lerp(a0, a1, t), B = Lerp(b0, b1, t), P = Lerp(p0, p1, t);
        const Vec2D e = Sub(B, A);
        double along;
        // A root only places the point on the infinite line. Its position between the ends is
        // measured along the longer extent, which avoids dividing by a tiny one; a segment shrunk
        // to 1e-5 or less in both extents gives no contact.
        if (std::fabs(e.x) > std::fabs(e.y)) {
            if (std::fabs(e.x) <= g)
                continue;
            along = (P.x - A.x) / e.x;
        } else {
            if (std::fabs(e.y) <= g)
                continue;
            along = (P.y - A.y) / e.y;
        }
        if (along < 0.0 || along > 1.0)
            continue;
        const double ee = e.x * e.x + e.y * e.y;
        const double f = ee > 0.0 ? ((P.x - A.x) * e.x + (P.y - A.y) * e.y) / ee : 0.0;
        const Vec2D foot = {A.x + e.x * f, A.y + e.y * f};
        const double dx = P.x - foot.x, dy = P.y - foot.y;
        if (std::sqrt(dx * dx + dy * dy) >= g || f < -g || f > 1.00001)
            continue;
        best = t;
    }
    if (contact)
        *contact = best < kNoContact ? Lerp(p0, p1, best) : Vec2D{0.0, 0.0};
    return best;
}

double PolylineLengthD(const Vec3D* points, int count)
{
    double total = 0.0;
    for (int i = 1; i < count; ++i)
        total += Length(points[i] - points[i - 1]);
    return total;
}

// segment and segmentStart form a cursor: the search starts there and leaves them at the segment
// found, so repeated calls with growing s do not rescan. It does not go back, and an s before
// segmentStart ends at the last point. With lengths 3 and 4 and s = 5, the cursor moves to segment
// 1 at 3 and the result lies (5 - 3) / 4 = 0.5 along it.
Vec3D PointAlongPolylineD(const std::vector<Vec3D>& points, double s, int& segment,
                          double& segmentStart)
{
    if (points.empty())
        return {0.0, 0.0, 0.0};
    const int last = int(points.size()) - 1;
    while (segment >= 0 && segment < last) {
        const Vec3D& a = points[size_t(segment)];
        const Vec3D& b = points[size_t(segment) + 1];
        double length = Length(b - a);
        if (s >= segmentStart && s <= segmentStart + length) {
            // Keeps the division below defined for a segment of no length; the result then stays
            // practically at a.
            if (length < 1e-5)
                length = 1.0;
            return a + (b - a) * ((s - segmentStart) / length);
        }
        segmentStart += length;
        ++segment;
    }
    return points[size_t(last)];
}

// Measures to the infinite line, not to the piece between a and b. When a equals b there is no
// line and the result is 0, which a caller cannot tell from a point on it.
double PointLineDistanceSqD(const Vec3D& p, const Vec3D& a, const Vec3D& b)
{
    const Vec3D e = b - a;
    const double ee = Dot(e, e);
    if (ee == 0.0)
        return 0.0;
    const Vec3D d = p - (a + e * (Dot(p - a, e) / ee));
    return Dot(d, d);
}

// Solves p = a + u (c - a) + v (b - a) by least squares, so p is judged by its projection and its
// distance from the triangle's plane is not tested. A triangle without area returns false and
// leaves nearEdge unwritten, so callers should preset it.
bool PointInTriangleD(const Vec3D& p, const Vec3D& a, const Vec3D& b, const Vec3D& c,
                      bool* nearEdge)
{
    const Vec3D e0 = c - a, e1 = b - a, e2 = p - a;
    const double d00 = Dot(e0, e0), d01 = Dot(e0, e1), d02 = Dot(e0, e2), d11 = Dot(e1, e1),
                 d12 = Dot(e1, e2);
    const double den = d00 * d11 - d01 * d01;
    if (den == 0.0)
        return false;
    const double u = (d11 * d02 - d01 * d12) / den;
    const double v = (d00 * d12 - d01 * d02) / den;
    if (nearEdge) {
        if (u < -0.01 || v < -0.01 || u + v >= 1.01)
            *nearEdge = false;
        else
            *nearEdge = std::min({SegmentDistanceSq(p, a, b), SegmentDistanceSq(p, b, c),
                                  SegmentDistanceSq(p, c, a)}) < 1e-5;
    }
    return u >= -1e-5 && v >= -1e-5 && u + v < 1.00001;
}

bool RayIntersectBoxD(const BoundBoxD& box, const Vec3D& origin, const Vec3D& direction,
                      double maxT)
{
    const double lo[3] = {box.minX, box.minY, box.minZ};
    const double hi[3] = {box.maxX, box.maxY, box.maxZ};
    const double o[3] = {origin.x, origin.y, origin.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    return RayHitsBoxD(lo, hi, o, d, maxT, 1e-5);
}

bool RayIntersectTriangleD(const Vec3D& origin, const Vec3D& direction, double maxT,
                           const BoundBoxD* box, const Vec3D& c0, const Vec3D& c1, const Vec3D& c2,
                           Vec3D* hit, double inflate)
{
    // The optional box is a quick rejection: the triangle is dropped when all its corners lie
    // beyond the same face. One that passes may still miss the box.
    if (box) {
        const double bMin[3] = {box->minX, box->minY, box->minZ},
                     bMax[3] = {box->maxX, box->maxY, box->maxZ};
        const double v[3][3] = {{c0.x, c0.y, c0.z}, {c1.x, c1.y, c1.z}, {c2.x, c2.y, c2.z}};
        for (int axis = 0; axis < 3; ++axis) {
            if ((v[0][axis] < bMin[axis] && v[1][axis] < bMin[axis] && v[2][axis] < bMin[axis]) ||
                (v[0][axis] > bMax[axis] && v[1][axis] > bMax[axis] && v[2][axis] > bMax[axis]))
                return false;
        }
    }
    double t = 0.0, u = 0.0, w = 0.0;
    if (!RayHitsTriangleD(origin, direction, maxT, c0, c1, c2, inflate, t, u, w))
        return false;
    if (hit)
        *hit = origin + direction * t;
    return true;
}

// The fan from points[0] covers the outline exactly only if it is convex. The first triangle hit
// in fan order ends the search, and fewer than three points give false.
bool RayIntersectPolygonD(const Vec3D& origin, const Vec3D& direction, double maxT,
                          const BoundBoxD* box, const Vec3D* points, int count, Vec3D* hit,
                          double inflate)
{
    for (int i = 1; i + 1 < count; ++i) {
        if (RayIntersectTriangleD(origin, direction, maxT, box, points[0], points[i], points[i + 1],
                                  hit, inflate))
            return true;
    }
    return false;
}

namespace {

// Sums a term for every edge, closing edge included, so collinear corners or a slightly bent
// outline still give a usable normal. The unit square counterclockwise in the xy plane sums to (0,
// 0, 2), twice its area, and so faces +z. The plane is placed through points[0].
template <class Point> PlaneD NewellPlane(const Point* points, int count)
{
    if (count < 3)
        return {0.0, 0.0, 0.0, 0.0};
    double n[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % count];
        n[0] += (double(a.y) - b.y) * (double(a.z) + b.z);
        n[1] += (double(a.z) - b.z) * (double(a.x) + b.x);
        n[2] += (double(a.x) - b.x) * (double(a.y) + b.y);
    }
    NormalizeD(n);
    const double d = -(n[0] * points[0].x + n[1] * points[0].y + n[2] * points[0].z);
    return {n[0], n[1], n[2], d};
}

} // namespace

PlaneD PolygonNormalNewell(const Vec3D* points, int count)
{
    return NewellPlane(points, count);
}

PlaneD PolygonNormalNewellF(const Vec3* points, int count)
{
    return NewellPlane(points, count);
}

// Appends either two points, the ends of the cut, or nothing. A triangle that only touches the
// plane with a corner or an edge, or lies in it, adds nothing.
void IntersectTrianglePlaneD(const Vec3D& c0, const Vec3D& c1, const Vec3D& c2, const PlaneD& plane,
                             std::vector<Vec3D>& out)
{
    Vec3D v[3] = {c0, c1, c2};
    double value[3];
    int side[3];
    for (int i = 0; i < 3; ++i) {
        value[i] = plane.a * v[i].x + plane.b * v[i].y + plane.c * v[i].z + plane.d;
        side[i] = value[i] < -1e-5 ? -1 : (value[i] > 1e-5 ? 1 : 0);
    }
    if (side[0] == side[1] && side[1] == side[2])
        return;
    int first = 0;
    while (side[first] == 0)
        ++first;
    int ia = first, ib = (first + 1) % 3, ic = (first + 2) % 3;
    // After the swap, ib is an on-plane corner only if ic is one too, which leaves fewer cases
    // below. The swap also means that the order of the two points says nothing about the winding.
    if (side[ib] == 0)
        std::swap(ib, ic);
    if (side[ib] == 0 && side[ic] == 0)
        return;
    auto crossing = [&](int p, int q) {
        // Values 3 at p and -1 at q give 3 / 4, so the crossing lies three quarters of the way
        // from p to q.
        return v[p] + (v[q] - v[p]) * (value[p] / (value[p] - value[q]));
    };
    if (side[ib] == side[ia]) {
        if (side[ic] == 0)
            return;
        out.push_back(crossing(ia, ic));
        out.push_back(crossing(ib, ic));
        return;
    }
    out.push_back(crossing(ia, ib));
    // If ic lies on the plane, the crossing from ia comes out practically at ic itself.
    out.push_back(side[ic] == side[ia] ? crossing(ib, ic) : crossing(ia, ic));
}

namespace {

// Interval on one axis that a triangle covers along the line where it meets the other plane.
void CutInterval(const Vec3D* t, const double* dist, int axis, double& lo, double& hi)
{
    auto coord = [axis](const Vec3D& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    // Starts as an empty interval. The caller has ruled out triangles wholly on one side or wholly
    // in the plane, so at least one corner or crossing fills it.
    lo = 1e300;
    hi = -1e300;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (dist[i] == 0.0) {
            lo = std::min(lo, coord(t[i]));
            hi = std::max(hi, coord(t[i]));
        }
        if ((dist[i] < 0.0 && dist[j] > 0.0) || (dist[i] > 0.0 && dist[j] < 0.0)) {
            const double pi = coord(t[i]), pj = coord(t[j]);
            // Distances 1 and -3 at coordinates 0 and 8 give 0 + 8 * 1 / 4 = 2.
            const double x = pi + (pj - pi) * (dist[i] / (dist[i] - dist[j]));
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
}

// Signed distances of the corners with the 0.01 dead band; false when all lie strictly on one
// side.
bool CornerDistances(const Vec3D* t, const PlaneD& plane, double* dist)
{
    int pos = 0, neg = 0;
    for (int i = 0; i < 3; ++i) {
        dist[i] = plane.Value(t[i]);
        // Snapping to exactly zero lets the callers and CutInterval test for on-plane corners with
        // a plain comparison.
        if (std::fabs(dist[i]) < 0.01)
            dist[i] = 0.0;
        pos += dist[i] > 0.0;
        neg += dist[i] < 0.0;
    }
    return pos != 3 && neg != 3;
}

} // namespace

// Each triangle must reach the other's plane; both then cover an interval of the line where the
// planes meet, and they intersect if the intervals overlap. Triangles lying in each other's plane,
// within the band, report false.
bool TriTriIntersect(const Vec3D* a, const PlaneD& planeA, const Vec3D* b, const PlaneD& planeB)
{
    double da[3], db[3];
    if (!CornerDistances(a, planeB, da) || !CornerDistances(b, planeA, db))
        return false;
    if (da[0] == 0.0 && da[1] == 0.0 && da[2] == 0.0)
        return false;
    if (db[0] == 0.0 && db[1] == 0.0 && db[2] == 0.0)
        return false;
    const Vec3D line = Cross(Vec3D{planeA.a, planeA.b, planeA.c}, Vec3D{planeB.a, planeB.b, planeB.c});
    const double ax = std::fabs(line.x), ay = std::fabs(line.y), az = std::fabs(line.z);
    // Both intervals lie on the same line, so comparing one coordinate is enough. The axis along
    // which the line runs furthest is used, since on a weak axis the intervals could shrink to a
    // point.
    const int axis = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    double aLo, aHi, bLo, bHi;
    CutInterval(a, da, axis, aLo, aHi);
    CutInterval(b, db, axis, bLo, bHi);
    // Intervals that only touch count as an intersection: 1 to 4 and 4 to 6 give true.
    return aLo <= bHi && bLo <= aHi;
}
