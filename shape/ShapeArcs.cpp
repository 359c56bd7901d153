// Recognising the arcs and circles that corner rounding and the arc tools make.
#include "shape/ArcRecord.h"
#include "shape/Shape.h"

#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxCornerAngle = 2.0 * 1.483529806137085; // 170 degrees

Vec3 Flat(const Vec3& p)
{
    return {p.x, 0.0f, p.z};
}

float PlanLength(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Plan extents of a list of points; false when either is below 0.1 or they differ by a tenth
// of the x extent or more.
bool SquareExtents(const std::vector<Vec3>& points, float& xExtent, Vec3* middle)
{
    Box3 box = kEmptyBox3;
    for (const Vec3& p : points)
        Box3Extend(box, p);
    xExtent = box.maxX - box.minX;
    const float zExtent = box.maxZ - box.minZ;
    if (middle)
        *middle = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
    return xExtent >= 0.1f && zExtent >= 0.1f && std::fabs(xExtent - zExtent) < xExtent / 10.0f;
}

} // namespace

// Checks the middle point's handles, fits a circle through the three plan positions, builds a
// three-point arc on that circle and accepts only when it agrees with the given points. The
// outputs may be null and are written only on success. The two angles span the shorter way round,
// so the start angle can belong to the end point.
bool Shape::IsArcAt(const CurvePoint& start, const CurvePoint& middle, const CurvePoint& end,
                    Vec3* centre, float* radius, float* startAngle, float* endAngle)
{
    if (middle.type == CurvePoint::Line)
        return false;
    const Vec3 s = Flat(start.position), m = Flat(middle.position), e = Flat(end.position);
    Vec3 in = Flat(middle.inHandle) - m, out = Flat(middle.outHandle) - m;
    const float li = PlanLength(in), lo = PlanLength(out);
    if (li < 0.1f || lo < 0.1f || std::fabs(li - lo) >= 0.1f)
        return false;
    Vec3Normalize(in);
    Vec3Normalize(out);
    if (Dot(in, out) > -0.9f)
        return false;
    Vec3 toStart = s - m, toEnd = e - m;
    Vec3Normalize(toStart);
    Vec3Normalize(toEnd);
    // For a middle point on the arc this angle is 180 degrees less half the sweep, so sweeps under
    // 20 degrees are refused as too straight. The clamp keeps rounding from giving acos a value
    // just above 1.
    if (std::acos(std::clamp(double(Dot(toStart, toEnd)), -1.0, 1.0)) > kMaxCornerAngle)
        return false;
    Vec3 c;
    const float r = CircleThroughPoints(s, m, e, &c);
    // Written as a negated range so that a radius that is not a number is refused too.
    if (!(r >= 0.1f && r <= 36000.0f))
        return false;
    Vec3 chord = e - s, toCentre = c - s;
    Vec3Normalize(chord);
    Vec3Normalize(toCentre);
    // This dot product is half the chord over the radius: about 0.71 for a quarter circle, which
    // passes, and 1 for a half circle, which does not.
    if (Dot(chord, toCentre) > 0.9f)
        return false;

    const double twoPi = 2.0 * 3.14159265358979323846;
    double a0 = HeadingAngle(s - c) + 1.5707964;
    double a1 = HeadingAngle(e - c) + 1.5707964;
    // Two turns are added because fmod keeps the sign of its argument: from 6.0 to 0.5 the sum is
    // 7.07 and the sweep 0.78.
    double sweep = std::fmod(a1 - a0 + 2.0 * twoPi, twoPi);
    // A sweep of 270 degrees becomes 90 degrees measured from the other end.
    if (sweep > twoPi / 2) {
        std::swap(a0, a1);
        sweep = twoPi - sweep;
    }
    a0 = std::fmod(a0 + 2.0 * twoPi, twoPi);
    std::vector<CurvePoint> arc;
    MakeCirclePoints(c, r, a0, a0 + sweep, arc, 3);
    if (arc.size() != 3)
        return false;
    const float tolerance = r / 100.0f;
    const CurvePoint given[3] = {start, middle, end};
    // The points may run either way round the circle. Reversed, the built arc is read backwards
    // with its handles exchanged. The first point's incoming and the last point's outgoing handle
    // are left out, since they shape the edges next to the arc.
    auto matches = [&](bool reversed) {
        for (int k = 0; k < 3; ++k) {
            const CurvePoint& g = given[k];
            const CurvePoint& a = arc[size_t(reversed ? 2 - k : k)];
            const Vec3 aIn = reversed ? a.outHandle : a.inHandle;
            const Vec3 aOut = reversed ? a.inHandle : a.outHandle;
            if (!WithinEachAxis(Flat(g.position), a.position, tolerance))
                return false;
            if (k < 2 && !WithinEachAxis(Flat(g.outHandle), aOut, tolerance))
                return false;
            if (k > 0 && !WithinEachAxis(Flat(g.inHandle), aIn, tolerance))
                return false;
        }
        return true;
    };
    if (!matches(false) && !matches(true))
        return false;
    if (centre)
        *centre = {c.x, middle.position.y, c.z};
    if (radius)
        *radius = r;
    if (startAngle)
        *startAngle = float(a0);
    // Not wrapped again, so it can exceed a full turn but is never below the start angle.
    if (endAngle)
        *endAngle = float(a0 + sweep);
    return true;
}

bool IsCircleCurve(const Curve& curve, bool closed, Vec3* centre, float* radius)
{
    const size_t n = curve.points.size();
    if (!closed || (n != 4 && n != 12))
        return false;
    std::vector<Vec3> positions;
    for (const CurvePoint& p : curve.points) {
        if (p.type == CurvePoint::Line)
            return false;
        positions.push_back(p.position);
    }
    float e = 0.0f;
    if (!SquareExtents(positions, e, nullptr))
        return false;
    Curve copy = curve;
    copy.closed = true;
    copy.SetOrientation(1);
    std::vector<Vec3> samples;
    copy.Sample(samples, false, nullptr, kNone, 0, 16);
    float sampledExtent = 0.0f;
    Vec3 middle;
    if (samples.empty() || !SquareExtents(samples, sampledExtent, &middle))
        return false;
    // Squared distances are compared: with an extent of 100 the limit is 100, so around 2500 a
    // radius from about 49 to 51 passes.
    const float limit = (e / 10.0f) * (e / 10.0f);
    auto distanceSq = [&](const Vec3& p) {
        const float dx = p.x - middle.x, dz = p.z - middle.z;
        return dx * dx + dz * dz;
    };
    const float first = distanceSq(samples.front());
    for (const Vec3& p : samples) {
        if (std::fabs(distanceSq(p) - first) >= limit)
            return false;
    }
    if (centre)
        *centre = middle;
    if (radius)
        *radius = std::sqrt(distanceSq(samples.back()));
    return true;
}

// Appends one record for a curve that is a whole circle, holding all its points, or else one for
// each arc, holding its middle point. Transformed copies are tested, so the shape itself stays
// unchanged.
void Shape::CollectArcs(Object* owner, std::vector<ArcRecord>& out) const
{
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        Curve world = *curves[ci];
        world.Transform(transform);
        const int n = int(world.points.size());
        // One record serves the whole curve: the id and point list are set anew before each push,
        // and IsArcAt fills the rest when it succeeds.
        ArcRecord record;
        record.object = owner;
        if (IsCircleCurve(world, world.closed, &record.centre, &record.radius)) {
            record.id = SubObjectId::Make(0, int(ci), slot);
            for (int k = 0; k < n; ++k)
                record.pointIds.push_back(SubObjectId::Make(k, int(ci), slot));
            record.startAngle = 0.0f;
            record.endAngle = 6.2831855f;
            out.push_back(record);
            continue;
        }
        if (n < 3)
            continue;
        for (int k = 0; k < n; ++k) {
            if (!world.closed && (k == 0 || k == n - 1))
                continue;
            const CurvePoint& prev = world.points[size_t((k + n - 1) % n)];
            const CurvePoint& next = world.points[size_t((k + 1) % n)];
            if (!IsArcAt(prev, world.points[size_t(k)], next, &record.centre, &record.radius,
                         &record.startAngle, &record.endAngle))
                continue;
            record.id = SubObjectId::Make(k, int(ci), slot);
            record.pointIds = {record.id};
            out.push_back(record);
        }
    }
}
