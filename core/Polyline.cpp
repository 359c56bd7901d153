// Lengths, areas, walks, nearest points, crossings and splines of point lists.
#include "core/Polyline.h"
#include "core/SegmentPolygonEdges.h"

#include "core/Angles.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/MathConst.h"

#include <algorithm>
#include <cmath>

namespace {
float DistXZ(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}
float Dist3(const Vec3& a, const Vec3& b) { return Length(b - a); }
float Dist2(const Vec2& a, const Vec2& b) { return Length(b - a); }

// The shared summing loop for the three public length functions, which differ in the point type
// and in the distance passed as `dist`. Fewer than two points have no length.
template <class P, class DistFn>
float LengthOf(const P* points, int count, bool closed, DistFn dist)
{
    if (count < 2)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 1; i < count; ++i)
        sum += dist(points[i - 1], points[i]);
    // A closed list of two points counts its one segment out and back: (0,0) and (3,4) give 10,
    // not 5.
    if (closed)
        sum += dist(points[count - 1], points[0]);
    return sum;
}

// Finds the point at distance s by adding up segment lengths from the segment stored in state, so
// a series of growing distances doesn't measure the line again from its start. With points at 0,
// 10 and 20 on a line and state {0, 0}, s = 14 passes segment 0, interpolates segment 1 at 0.4 and
// leaves {1, 10}. On an open line, a distance smaller than state.Start matches no segment and ends
// at the last point, so reset the state before going back.
template <class DistFn>
Vec3& Walk(const std::vector<Vec3>& pts, float s, Vec3& out, PolylineWalkState& state, bool closed,
           const uint8_t* stop, DistFn dist)
{
    const int n = static_cast<int>(pts.size());
    if (n < 2) {
        out = n == 0 ? Vec3{0, 0, 0} : pts[0];
        state = {0, 0.0f};
        return out;
    }
    for (int pass = 0; pass < (closed ? 2 : 1); ++pass) {
        int k = state.Segment;
        float d = state.Start;
        for (;;) {
            if (!closed && k >= n - 1) {
                out = pts[n - 1];
                state = {n - 1, d};
                return out;
            }
            if (k >= n)
                break;
            const int end = k + 1 < n ? k + 1 : 0;
            const float len = dist(pts[k], pts[end]);
            if (s >= d) {
                if (s <= d + len) {
                    // s - d is at most len here, so dividing by 1 on a near-zero segment keeps f
                    // close to 0 and avoids 0 / 0 on a repeated point.
                    const float f = (s - d) / (len < kEpsilon ? 1.0f : len);
                    out = pts[k] + (pts[end] - pts[k]) * f;
                    state = {k, d};
                    return out;
                }
                // The overshoot past a flagged point is dropped: Start becomes s rather than the
                // point's true distance, so a next call with s + 3 lands 3 beyond the flagged
                // point. Landing exactly on that point is handled above and doesn't count as a
                // stop.
                if (stop && stop[end]) {
                    out = pts[end];
                    state = {end, s};
                    return out;
                }
            }
            d += len;
            ++k;
        }
        // A closed walk that ran out of segments starts once more from the beginning.
        state = {0, 0.0f};
    }
    // Reached by closed walks when the pass from the beginning found no segment either: a negative
    // distance gives the first point, one beyond the perimeter the last stored point.
    if (s < kEpsilon) {
        out = pts[0];
        state = {0, s};
    } else {
        out = pts[n - 1];
        state = {n - 1, s};
    }
    return out;
}

// Even-odd test with a ray from (px, py) towards +x. ySel picks the second coordinate, so the same
// code serves y of Vec2 and z of Vec3.
template <class P>
bool CrossingNumber(const std::vector<P>& poly, float px, float py, float P::*ySel)
{
    const size_t n = poly.size();
    if (n < 3)
        return false;
    bool inside = false;
    const P* prev = &poly[n - 1];
    for (size_t i = 0; i < n; ++i) {
        const P& cur = poly[i];
        const float prevY = prev->*ySel, curY = cur.*ySel;
        // Using >= on both ends puts a vertex exactly at py on one side, so an outline passing
        // through it there toggles once, not twice. Edges parallel to the ray are skipped.
        if ((prevY >= py) != (curY >= py)) {
            const bool leftOfPrev = px <= prev->x, leftOfCur = px <= cur.x;
            // The crossing's x is needed only when the edge's ends lie on different sides of px.
            // With both ends to the right the ray surely hits, with both to the left it can't. For
            // prev (4,0), cur (0,4) and the point (1,1), the edge is met at x = 3, so the state
            // flips.
            if (leftOfPrev != leftOfCur) {
                if (prevY != curY &&
                    px <= cur.x - (prev->x - cur.x) * (curY - py) / (prevY - curY))
                    inside = !inside;
            } else if (leftOfPrev) {
                inside = !inside;
            }
        }
        prev = &cur;
    }
    return inside;
}

// Plan-nearest point of segment s0-s1 to p (t clamped to 0..1, double precision).
double PlanParameter(const Vec3& p, const Vec3& s0, const Vec3& s1)
{
    const double dx = static_cast<double>(s1.x) - s0.x, dz = static_cast<double>(s1.z) - s0.z;
    const double l2 = dx * dx + dz * dz;
    if (l2 == 0.0)
        return 0.0;
    // Returned unclamped: below 0 or above 1 when the foot of the perpendicular lies beyond an
    // end. The caller clamps it.
    return ((p.x - static_cast<double>(s0.x)) * dx + (p.z - static_cast<double>(s0.z)) * dz) / l2;
}
} // namespace

float PolylineLength(const Vec3* points, int count, bool closed)
{
    return LengthOf(points, count, closed, Dist3);
}

float PolylineLengthXZ(const Vec3* points, int count, bool closed)
{
    return LengthOf(points, count, closed, DistXZ);
}

float PolylineLength2D(const Vec2* points, int count, bool closed)
{
    return LengthOf(points, count, closed, Dist2);
}

float PolygonAreaXZ(const std::vector<Vec3>& pts)
{
    const size_t n = pts.size();
    if (n < 3)
        return 0.0f;
    // Shoelace sum in doubles, because far from the origin large products nearly cancel and floats
    // would lose the area. Its sign depends on the winding, which fabs removes below.
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& a = pts[i];
        const Vec3& b = pts[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.z - static_cast<double>(a.z) * b.x;
    }
    return static_cast<float>(std::fabs(sum) / 2.0);
}

float PolygonArea3D(const std::vector<Vec3>& pts)
{
    if (pts.size() <= 2)
        return 0.0f;
    Vec3 n;
    PolygonNormal(n, pts.data(), static_cast<int>(pts.size()));
    if (Length(n) < 0.5f)
        return 0.0f;
    // Turning the view along the normal lays the polygon's plane across the view axis, so x and y
    // of the turned points carry its full shape and the plane shoelace sum gives the true area.
    // The points are turned in a copy; the caller's stay as they are.
    Mat4 m;
    Mat4LookAt(m, {0, 0, 0}, n, {0, 1, 0});
    std::vector<Vec3> flat = pts;
    Mat4TransformPoints(m, flat.data(), static_cast<int>(flat.size()));
    double sum = 0.0;
    for (size_t i = 0; i < flat.size(); ++i) {
        const Vec3& a = flat[i];
        const Vec3& b = flat[(i + 1) % flat.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    }
    return static_cast<float>(std::fabs(sum) / 2.0);
}

bool PolygonIsClockwise(const std::vector<Vec2>& pts)
{
    const size_t n = pts.size();
    if (n < 3)
        return false;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % n];
        // Adds up to twice the signed area, positive for counter-clockwise: the square (0,0),
        // (1,0), (1,1), (0,1) gives 2. A zero area therefore counts as not clockwise.
        sum += (a.y + b.y) * (a.x - b.x);
    }
    return sum < 0.0f;
}

bool PolygonFacesUp(const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return true;
    Vec3 n;
    return PolygonNormal(n, pts.data(), static_cast<int>(pts.size())).y > 0.0f;
}

bool PointInPolygon(const std::vector<Vec2>& polygon, const Vec2& p)
{
    return CrossingNumber(polygon, p.x, p.y, &Vec2::y);
}

// p.y holds the plan z coordinate and is compared with z of the polygon's points.
bool PointInPolygonXZ(const std::vector<Vec3>& polygon, const Vec2& p)
{
    return CrossingNumber(polygon, p.x, p.y, &Vec3::z);
}

Vec3& PolylineWalk(const std::vector<Vec3>& points, float s, Vec3& out, PolylineWalkState& state,
                   bool closed, const uint8_t* stopFlags)
{
    return Walk(points, s, out, state, closed, stopFlags, Dist3);
}

Vec3& PolylineWalkXZ(const std::vector<Vec3>& points, float s, Vec3& out,
                     PolylineWalkState& state, bool closed, const uint8_t* stopFlags)
{
    return Walk(points, s, out, state, closed, stopFlags, DistXZ);
}

Vec3& ClosestPointOnPolyline(Vec3& out, const Vec3& p, const std::vector<Vec3>& pts, bool closed,
                             float* distance, int* segment, float* param, bool plan)
{
    const int n = static_cast<int>(pts.size());
    // A closed list of one point still has one zero-length segment and yields that point. An open
    // one has none, so the loop is skipped.
    const int segments = closed ? n : n - 1;
    out = plan ? Vec3{p.x, 0.0f, p.z} : p;
    double best = static_cast<double>(kNoneSquared);
    bool any = false;
    for (int i = 0; i < segments; ++i) {
        const Vec3& s0 = pts[i];
        const Vec3& s1 = pts[(i + 1) % n];
        const double py = plan ? 0.0 : p.y, y0 = plan ? 0.0 : s0.y, y1 = plan ? 0.0 : s1.y;
        const double dx = static_cast<double>(s1.x) - s0.x, dy = y1 - y0,
                     dz = static_cast<double>(s1.z) - s0.z;
        const double l2 = dx * dx + dy * dy + dz * dz;
        // t stays unclamped for param, so a caller can tell that p lies past an end (1.3, say),
        // while the point and its distance use the clamped c.
        const double t =
            l2 == 0.0 ? 0.0 : ((p.x - static_cast<double>(s0.x)) * dx + (py - y0) * dy +
                               (p.z - static_cast<double>(s0.z)) * dz) / l2;
        const double c = std::clamp(t, 0.0, 1.0);
        const double ex = s0.x + dx * c - p.x, ey = y0 + dy * c - py, ez = s0.z + dz * c - p.z;
        const double d2 = ex * ex + ey * ey + ez * ez;
        any = true;
        // The strict comparison keeps the earlier segment on a tie, as at a shared corner.
        if (d2 < best) {
            best = d2;
            out = s0 + (s1 - s0) * static_cast<float>(c);
            if (segment)
                *segment = i;
            if (param)
                *param = static_cast<float>(t);
        }
    }
    // Without any segment, out keeps p (at height 0 in plan mode), the distance is kNone, and
    // segment and param are not written, so callers must set them beforehand if the list may be
    // that short.
    if (distance)
        *distance = any ? static_cast<float>(std::sqrt(best)) : kNone;
    return out;
}

float FractionAlongPolylineXZ(const Vec3& p, const std::vector<Vec3>& pts, bool closed)
{
    const int n = static_cast<int>(pts.size());
    if (n == 0)
        return 0.0f;
    const int segments = closed ? n : n - 1;
    double best = static_cast<double>(kNoneSquared), before = 0.0, keptBefore = 0.0;
    double keptAlong = 0.0;
    for (int i = 0; i < segments; ++i) {
        const Vec3& s0 = pts[i];
        const Vec3& s1 = pts[(i + 1) % n];
        const double t = std::clamp(PlanParameter(p, s0, s1), 0.0, 1.0);
        const double dx = static_cast<double>(s1.x) - s0.x, dz = static_cast<double>(s1.z) - s0.z;
        const double ex = s0.x + dx * t - p.x, ez = s0.z + dz * t - p.z;
        const double d2 = ex * ex + ez * ez;
        if (d2 < best) {
            best = d2;
            keptBefore = before;
            keptAlong = std::sqrt(dx * dx + dz * dz) * t;
        }
        // Added after the comparison, so `before` is the length up to the start of the segment
        // under test. For (0,0), (10,0), (10,10) and p at (12,5), segment 1 is kept with 10 before
        // it and 5 along it: 15 / 20 = 0.75.
        before += DistXZ(s0, s1);
    }
    float total = PolylineLengthXZ(pts.data(), n, closed);
    if (total < kEpsilon)
        total = 1.0f;
    // The total is summed separately in floats, so rounding could push the quotient just over 1.
    return std::min(static_cast<float>((keptBefore + keptAlong) / total), 1.0f);
}

bool IntersectSegments2D(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1,
                         Vec2& outA, Vec2& outB, float& tA, float& tB)
{
    // The plane case of the 3D closest points: a zero third axis leaves every product unchanged.
    auto lift = [](const Vec2& v) { return Vec3{v.x, v.y, 0}; };
    Vec3 onA, onB;
    // On failure outA and outB keep their previous values.
    if (!ClosestPointsOfSegments(lift(a0), lift(a1), lift(b0), lift(b1), onA, onB, &tA, &tB, true))
        return false;
    outA = {onA.x, onA.y};
    outB = {onB.x, onB.y};
    return true;
}

bool SegmentsCross2D(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1)
{
    // Quick rejection on whole units (cut toward zero, in doubles: a coordinate beyond an int's
    // range has no int).
    auto overlap = [](float p0, float p1, float q0, float q1) {
        // Cutting toward zero keeps the order of values, so ranges that overlap still do
        // afterwards and no crossing is lost. 0.2..0.9 and 0.95..3 pass as well and are left to
        // the exact test.
        const double a = std::trunc(p0), b = std::trunc(p1);
        const double c = std::trunc(q0), d = std::trunc(q1);
        return std::max(a, b) >= std::min(c, d) && std::max(c, d) >= std::min(a, b);
    };
    if (!overlap(a0.x, a1.x, b0.x, b1.x) || !overlap(a0.y, a1.y, b0.y, b1.y))
        return false;
    // nA / den and nB / den are the crossing's parameters on a and b. Comparing numerators with
    // den avoids the division, but a negative den turns the range round to den..0. For (0,0)-(2,2)
    // and (0,2)-(2,0), den is -8 and both numerators are -4, so each parameter is 0.5.
    const Vec2 A = a1 - a0, B = b0 - b1, C = a0 - b0;
    const float den = A.y * B.x - A.x * B.y;
    const float nA = B.y * C.x - B.x * C.y;
    const float nB = A.x * C.y - A.y * C.x;
    if (den > kEpsilon) {
        if (nA < kEpsilon || nA > den || nB < -kEpsilon || nB > den)
            return false;
    } else if (nA < den || nA > kEpsilon || nB < den || nB > kEpsilon) {
        return false;
    }
    // Parallel segments have a den near zero and are reported as not crossing, even where they
    // overlap on one line.
    return std::fabs(den) >= kEpsilon;
}

namespace {

// The crossings of a-b with the edges that edgeAt(k) names for k below count.
template <class EdgeAt>
void CrossEdges(const Vec2& a, const Vec2& b, const std::vector<Vec2>& outline,
                std::vector<Vec2>& out, const uint8_t* skipFlags, size_t count,
                const EdgeAt& edgeAt)
{
    out.clear();
    const float len = Length(b - a);
    const size_t n = outline.size();
    // The sort key divides by len, so a segment without length has no crossings. out is already
    // cleared by then.
    if (len < kEpsilon || n < 3)
        return;
    struct Crossing
    {
        float key;
        Vec2 point;
    };
    std::vector<Crossing> found;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = edgeAt(k);
        // Indices from a caller's edge list that lie beyond the outline are passed over.
        if (i >= n || (skipFlags && skipFlags[i] == 1))
            continue;
        Vec2 pa, pb;
        float ta, tb;
        // The closest points of two segments coincide only where they meet. A crossing through a
        // corner is found on both edges there, so out can hold that point twice.
        if (IntersectSegments2D(a, b, outline[i], outline[(i + 1) % n], pa, pb, ta, tb) &&
            LengthSq(pa - pb) < kEpsilon * kEpsilon)
            found.push_back({Length(pa - a) / len, pa});
    }
    // A stable sort leaves crossings at equal distance in the order their edges were tried.
    std::stable_sort(found.begin(), found.end(),
                     [](const Crossing& x, const Crossing& y) { return x.key < y.key; });
    for (const Crossing& c : found)
        out.push_back(c.point);
}

} // namespace

void SegmentPolygonIntersections(const Vec2& a, const Vec2& b, const std::vector<Vec2>& outline,
                                 std::vector<Vec2>& out, const uint8_t* skipFlags)
{
    CrossEdges(a, b, outline, out, skipFlags, outline.size(), [](size_t k) { return k; });
}

// Tries just the listed edges. The list must name each edge a-b may cross, once: a missing one
// loses its crossing, a repeated one reports it twice.
void SegmentPolygonEdgeIntersections(const Vec2& a, const Vec2& b, const std::vector<Vec2>& outline,
                                     std::vector<Vec2>& out, const uint8_t* skipFlags,
                                     const std::vector<uint32_t>& edges)
{
    CrossEdges(a, b, outline, out, skipFlags, edges.size(),
               [&](size_t k) { return size_t(edges[k]); });
}

// Both inputs are flattened to y = 0, and so is out. On a tie the lower edge index wins. Without a
// hit, out is left alone and distanceSq stays kNoneSquared.
int SegmentPolygonFirstHitXZ(const Vec3& a, const Vec3& b, const std::vector<Vec3>& outline,
                             Vec3& out, float& distanceSq)
{
    distanceSq = kNoneSquared;
    const Vec3 fa{a.x, 0, a.z}, fb{b.x, 0, b.z};
    const size_t n = outline.size();
    int edge = -1;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& e0 = outline[i];
        const Vec3& e1 = outline[(i + 1) % n];
        Vec3 pa, pb;
        if (!ClosestPointsOfSegments(fa, fb, {e0.x, 0, e0.z}, {e1.x, 0, e1.z}, pa, pb) ||
            LengthSq(pa - pb) >= kEpsilon * kEpsilon)
            continue;
        const float d2 = LengthSq(pa - fa);
        if (d2 < distanceSq) {
            distanceSq = d2;
            out = {pa.x, 0, pa.z};
            edge = static_cast<int>(i);
        }
    }
    return edge;
}

void SplinePoints(const std::vector<Vec3>& control, const int* smoothFlags, std::vector<Vec3>& out,
                  bool closed, const Mat4* transform, int groundMode, int n, bool keepDuplicates,
                  SplineGroundHeight groundHeight)
{
    out.clear();
    const int m = static_cast<int>(control.size());
    // The samples include both ends of a segment: n = 5 gives t = 0, 0.25, 0.5, 0.75, 1. Each
    // joint is thus sampled twice, and the duplicate test below drops the second. With n = 1 only
    // the start of each segment is sampled.
    const float step = n <= 1 ? 1.0f : 1.0f / static_cast<float>(n - 1);
    const int segments = closed ? m : m - 1;
    auto differs = [](const Vec3& p, const Vec3& q) {
        return std::fabs(p.x - q.x) >= kEpsilon || std::fabs(p.y - q.y) >= kEpsilon ||
               std::fabs(p.z - q.z) >= kEpsilon;
    };
    for (int i = 0; i < segments; ++i) {
        int idx[4];
        if (closed) {
            idx[0] = i == 0 ? m - 1 : i - 1;
            idx[1] = i;
            idx[2] = (i + 1) % m;
            idx[3] = (i + 2) % m;
        } else {
            // An open curve has no neighbour beyond its ends, so the end point stands in for it,
            // which leaves a tangent of half the end segment.
            idx[0] = std::max(i - 1, 0);
            idx[1] = i;
            idx[2] = std::min(i + 1, m - 1);
            idx[3] = std::min(i + 2, m - 1);
        }
        Vec3 p[4] = {control[idx[0]], control[idx[1]], control[idx[2]], control[idx[3]]};
        if (transform)
            Mat4TransformPoints(*transform, p, 4);
        float fs = 1.0f, fe = 1.0f;
        if (smoothFlags) {
            fs = smoothFlags[idx[1]] ? 1.0f : 0.0f;
            fe = smoothFlags[idx[2]] ? 1.0f : 0.0f;
            // Once flags are given, the ends of an open curve get zero tangents whatever their own
            // flags say.
            if (!closed && i == 0)
                fs = 0.0f;
            if (!closed && i == segments - 1)
                fe = 0.0f;
        }
        // Each tangent is half the vector between the neighbours on either side, so adjoining
        // segments agree at a shared point. With both factors 0 the segment is a straight line.
        const Vec3 t1 = (p[2] - p[0]) * (0.5f * fs);
        const Vec3 t2 = (p[3] - p[1]) * (0.5f * fe);
        for (int k = 0; k < n; ++k) {
            const float t = static_cast<float>(k) * step;
            const float t2s = t * t, t3 = t2s * t;
            Vec3 q = p[1] * (2 * t3 - 3 * t2s + 1) + t1 * (t3 - 2 * t2s + t) +
                     p[2] * (3 * t2s - 2 * t3) + t2 * (t3 - t2s);
            // The height is set before the duplicate test, so samples that differed only in y
            // merge in flat mode.
            if (groundMode == SplineFlat)
                q.y = 0.0f;
            else if (groundMode >= SplineOnTerrain && groundMode <= SplineOnGroundFiltered)
                q.y = groundHeight ? groundHeight(q, groundMode) : 0.0f;
            if (keepDuplicates || out.empty() || differs(q, out.back()))
                out.push_back(q);
        }
    }
    // The closing segment ends on the first point again. That point is implied by the closed flag,
    // so it is removed.
    if (!keepDuplicates && closed && out.size() >= 3 && !differs(out.back(), out.front()))
        out.pop_back();
}

void MakeArcPoints16(const Vec3& centre, std::vector<Vec3>& out, float startAngle, float endAngle,
                     float radius, int n, bool shortestWay)
{
    const float sweep = shortestWay ? AngleDelta(startAngle, endAngle) : endAngle - startAngle;
    const bool full = std::fabs(sweep - kTwoPi) < kEpsilon;
    // A full circle spaces its 16 points 22.5 degrees apart and leaves the last step to the closed
    // spline. An arc has 15 steps, so that its last point falls on endAngle: a quarter turn
    // advances 6 degrees each.
    const float step = full ? sweep / 16.0f : sweep / 15.0f;
    std::vector<Vec3> control(16);
    for (int k = 0; k < 16; ++k) {
        const float angle = startAngle + static_cast<float>(k) * step;
        control[k] = centre + Vec3{radius * std::sin(angle), 0.0f, radius * std::cos(angle)};
    }
    // With n = 5 and points far enough apart, an arc yields 15 * 4 + 1 = 61 points and a full
    // circle 64.
    SplinePoints(control, nullptr, out, full, nullptr, SplineKeepHeight, n, false);
}
