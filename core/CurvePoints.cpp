/*
 * Builds circles, arcs, ellipses and corner fillets as point lists in the x-z plane, and adds two
 * plan helpers for snapping a point and finding a centroid. Curve points start as corner points
 * with collapsed handles; the handles are then pulled towards the tangents' meeting point, and
 * NormalizeType settles the final type. FilletCorner works out the centre and angles of its arc
 * and hands them to MakeCirclePoints, which replaces the contents of its output list, whereas
 * MakeArcPoints appends to it.
 */
#include "core/CurvePoints.h"

#include "core/Box3.h"
#include "core/CurvePoint.h"

#include <algorithm>
#include <cmath>

namespace {
struct DPoint
{
    double x, y, z;
};

// Angles are measured from +z towards +x: 0 gives (c.x, c.z + r) and a quarter turn gives (c.x +
// r, c.z).
DPoint PointAtAngle(const Vec3& c, double r, double angle)
{
    return {c.x + r * std::sin(angle), static_cast<double>(c.y), c.z + r * std::cos(angle)};
}

Vec3 ToVec3(const DPoint& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

CurvePoint CornerPoint(const Vec3& p)
{
    CurvePoint cp;
    cp.position = cp.inHandle = cp.outHandle = p;
    cp.type = CurvePoint::BezierCorner;
    return cp;
}

// Shoelace area of a plan polygon over (x, z).
double SignedPlanArea(const Vec3* p, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % count];
        sum += static_cast<double>(a.x) * b.z - static_cast<double>(a.z) * b.x;
    }
    // The sum is not halved, so it is twice the area; FilletCorner uses only its sign.
    return sum;
}

float Sign(float v) { return v < -1e-5f ? -1.0f : (v > 1e-5f ? 1.0f : 0.0f); }
} // namespace

void MakeCirclePoints(const Vec3& centre, double radius, double startAngle, double endAngle,
                      std::vector<CurvePoint>& out, int maxCount)
{
    const double sweep = endAngle - startAngle;
    out.assign(1, CornerPoint(ToVec3(PointAtAngle(centre, radius, startAngle))));
    // The count is bounded while it is still a double: a sweep read as 1e30 (or not a number)
    // is no count of points, and past hundreds of turns every point repeats one.
    const double quarters = sweep / 0.7853981852531433;
    const int limit = std::min(maxCount, kMaxAutoArcPoints);
    // A sweep of 3.5 holds 4.46 eighths of a turn, giving five points and four steps of 0.875.
    // Small, negative and NaN sweeps fail the first test and get three points.
    const int h = !(quarters >= 2.0) ? 3 : (quarters < double(limit) ? 1 + static_cast<int>(quarters) : limit);
    const int steps = std::min(h, maxCount) - 1;
    if (steps < 1)
        return;
    const double step = sweep / steps;
    // k is how far each handle reaches from its point to where the two tangents meet. 0.5523 is
    // the usual quarter-circle value; shorter steps need a larger share.
    const double k = std::fabs(step) < 1.1693705 ? 0.635127493739128 : 0.5522847771644592;
    double a0 = startAngle;
    for (int j = 1; j <= steps; ++j) {
        // The last step takes endAngle itself, so rounding in the step cannot move the end point.
        const double a1 = j == steps ? endAngle : startAngle + j * step;
        const DPoint p = PointAtAngle(centre, radius, a0);
        const DPoint q = PointAtAngle(centre, radius, a1);
        // Tangent lines at p and q, intersected as the closest points of two lines.
        const DPoint dp{std::cos(a0), 0.0, -std::sin(a0)};
        const DPoint dq{std::cos(a1), 0.0, -std::sin(a1)};
        // b is the cosine between the unit tangents. Near 1 or -1 they are parallel, and den below
        // would approach zero.
        const double b = dp.x * dq.x + dp.z * dq.z;
        bool ok = std::fabs(b) < 0.999999999848;
        DPoint x{};
        if (ok) {
            const double rx = p.x - q.x, rz = p.z - q.z;
            const double d = dp.x * rx + dp.z * rz, e = dq.x * rx + dq.z * rz;
            const double den = 1.0 - b * b;
            const double s = (b * e - d) / den, t = (e - b * d) / den;
            const DPoint onP{p.x + dp.x * s, p.y, p.z + dp.z * s};
            const DPoint onQ{q.x + dq.x * t, q.y, q.z + dq.z * t};
            const double gx = onP.x - onQ.x, gz = onP.z - onQ.z;
            ok = gx * gx + gz * gz < 0.01 * 0.01;
            x = onP;
        }
        if (!ok) {
            // Parallel tangents (a half circle in one step): no handles can be built.
            const CurvePoint start = out.front();
            // The list still gets steps + 1 entries, all but the first at q. A zero sweep ends up
            // here, as does half a turn with maxCount 2. The start is copied beforehand because
            // assign overwrites it.
            out.assign(static_cast<size_t>(steps) + 1, CornerPoint(ToVec3(q)));
            out.front() = start;
            return;
        }
        // This reference must be finished with before the push_back below, which may reallocate
        // the list.
        CurvePoint& from = out.back();
        from.outHandle = ToVec3({p.x + k * (x.x - p.x), p.y, p.z + k * (x.z - p.z)});
        CurvePoint to = CornerPoint(ToVec3(q));
        to.inHandle = ToVec3({q.x + k * (x.x - q.x), q.y, q.z + k * (x.z - q.z)});
        out.push_back(to);
        a0 = a1;
    }
    // Interior points have equal and opposite handles, so they normally become Bezier.
    for (CurvePoint& p : out)
        p.NormalizeType();
}

void MakeArcPoints(const Vec3& centre, std::vector<Vec3>& out, float startAngle, float endAngle,
                   float radius, int count)
{
    // A count of -1 asks for one point per 5 degrees of sweep, at least two: a sweep of 1.0 radian
    // gives 11. Other counts below 1 add nothing.
    if (count == -1) {
        // Bounded while still a float: a sweep of 1e30 radians, or one of angles that are not
        // numbers, is no count of points. Past a few dozen turns every point repeats one.
        const double steps = std::fabs(endAngle - startAngle) / 0.0872664600610733;
        count = !(steps >= 3.0) ? 2 : (steps < double(kMaxAutoArcPoints) ? static_cast<int>(steps) : kMaxAutoArcPoints);
    }
    if (count < 1)
        return;
    if (radius < 1e-5f)
        radius = 1.0f;
    out.reserve(out.size() + count);
    const float step = count > 1 ? (endAngle - startAngle) / static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i) {
        // The end angle is used directly for the last point, so the arc closes on it without
        // accumulated error.
        const float a = i == count - 1 && count > 1 ? endAngle : startAngle + i * step;
        out.push_back({centre.x + radius * std::sin(a), centre.y, centre.z + radius * std::cos(a)});
    }
}

void MakeEllipseCurvePoints(const Box3& box, std::vector<CurvePoint>& out)
{
    constexpr float k = 0.5522848f;
    const float y = box.minY;
    const float midX = (box.minX + box.maxX) * 0.5f, midZ = (box.minZ + box.maxZ) * 0.5f;
    const Vec3 corners[4] = {{box.minX, y, box.minZ},
                             {box.minX, y, box.maxZ},
                             {box.maxX, y, box.maxZ},
                             {box.maxX, y, box.minZ}};
    // Side midpoints in the order -x, +z, +x, -z. corners[i] lies just before points[i] and the
    // next corner just after it, so neighbouring points aim their handles at the same corner.
    const Vec3 points[4] = {{box.minX, y, midZ}, {midX, y, box.maxZ}, {box.maxX, y, midZ}, {midX, y, box.minZ}};
    out.assign(4, CurvePoint{});
    for (int i = 0; i < 4; ++i) {
        CurvePoint& p = out[i];
        p.position = points[i];
        p.inHandle = points[i] + (corners[i] - points[i]) * k;
        p.outHandle = points[i] + (corners[(i + 1) % 4] - points[i]) * k;
        p.type = CurvePoint::Bezier;
    }
}

bool FilletCorner(const Vec3& prev, const Vec3& corner, const Vec3& next, float radius,
                  std::vector<CurvePoint>& out, bool chamfer)
{
    out.clear();
    if (radius < 0.01f)
        return false;
    const Vec3 plan[3] = {{prev.x, 0, prev.z}, {next.x, 0, next.z}, {corner.x, 0, corner.z}};
    // The arc is always built in the direction of growing angle. For a corner turning the other
    // way the two sides are swapped here and the result is reversed below, so the output still
    // runs from prev to next.
    const bool negative = SignedPlanArea(plan, 3) < 0.0;
    Vec3 a = plan[0] - plan[2];
    Vec3 b = plan[1] - plan[2];
    Vec3Normalize(a);
    Vec3Normalize(b);
    if (negative)
        std::swap(a, b);
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const float phi = std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f));
    // Distance from the corner to each tangent point. At a right angle tan is 1, so radius 2 gives
    // t = 2 and a centre 2.83 along the bisector. The floor keeps t within 100 times the radius.
    const float t = radius / std::max(std::tan(phi * 0.5f), 0.01f);
    const Vec3 t1 = plan[2] + a * t;
    const Vec3 t2 = plan[2] + b * t;
    if (chamfer) {
        out.push_back(CornerPoint(t1));
        out.push_back(CornerPoint(t2));
    } else {
        Vec3 bisector = a + b;
        Vec3Normalize(bisector);
        const Vec3 centre = plan[2] + bisector * std::sqrt(t * t + radius * radius);
        double start = std::atan2(t1.x - centre.x, t1.z - centre.z);
        const double end = std::atan2(t2.x - centre.x, t2.z - centre.z);
        // atan2 wraps at half a turn. Start 3.0 and end -1.7 would sweep backwards; start becomes
        // -3.28, for a sweep of 1.58.
        if (start > end)
            start -= 2.0 * 3.14159265358979323846;
        MakeCirclePoints(centre, radius, start, end, out, 2147483647);
    }
    if (negative)
        ReverseCurvePoints(out);
    // Chamfer points still have collapsed handles and become Line here.
    for (CurvePoint& p : out)
        p.NormalizeType();
    return true;
}

void ConstrainToAxisOr45(const Vec3& anchor, Vec3& point, int* mode)
{
    float dx = point.x - anchor.x;
    float dz = point.z - anchor.z;
    const int given = mode ? *mode : -1;
    switch (given) {
    case 0: dz = 0; break;
    case 1: dx = 0; break;
    case 2: dz = dx; break;
    case 3: dz = -dx; break;
    case -1: {
        // The larger offset is kept and the smaller one snapped, with the change to a diagonal at
        // a ratio of 2 to 1. Offsets (10, 3) become (10, 0), while (10, 6) become (10, 10).
        const float ax = std::fabs(dx), az = std::fabs(dz);
        int chosen;
        if (ax > az) {
            if (ax < 2 * az) {
                dz = Sign(dz) * ax;
                chosen = 2;
            } else {
                dz = 0;
                chosen = 0;
            }
        } else if (az < 2 * ax) {
            dx = Sign(dx) * az;
            chosen = 2;
        } else {
            dx = 0;
            chosen = 1;
        }
        if (chosen == 2)
            chosen = Sign(dx) == Sign(dz) ? 2 : 3;
        // The choice is stored only once the point is more than 6 away on one axis. A caller
        // passing the same variable again then stays on that line, while nearer points are judged
        // afresh.
        if (mode && std::max(ax, az) > 6.0f)
            *mode = chosen;
        break;
    }
    default: return;
    }
    point = {anchor.x + dx, point.y, anchor.z + dz};
}

Vec3 PolygonCentroidXZ(const Vec3* points, int count)
{
    if (count < 3)
        return {0, 0, 0};
    double area = 0, sx = 0, sz = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3& prev = points[i == 0 ? count - 1 : i - 1];
        const Vec3& cur = points[i];
        // c is twice the signed area of the triangle formed with the origin, hence the divisor 3 *
        // area below. The sign cancels there, so either winding works. A square from 0 to 2 gives
        // area 8 and sums of 24, so its centre is (1, 1).
        const double c = static_cast<double>(prev.x) * cur.z - static_cast<double>(prev.z) * cur.x;
        area += c;
        sx += (static_cast<double>(prev.x) + cur.x) * c;
        sz += (static_cast<double>(prev.z) + cur.z) * c;
    }
    if (area == 0.0)
        return {static_cast<float>(sx), 0, static_cast<float>(sz)};
    return {static_cast<float>(sx / (3 * area)), 0, static_cast<float>(sz / (3 * area))};
}
