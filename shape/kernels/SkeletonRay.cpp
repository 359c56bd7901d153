/*
 * Plan geometry for the skeleton: angles, distances, bisectors and ray intersections in x and z.
 * Both intersections go through CrossingParameters, which settles the touching, facing and
 * parallel cases first and solves for the crossing only after that. Failure is reported as the
 * none point, which callers must test before using coordinates. A solved crossing has y 0, so the
 * height has to be filled in by the caller.
 */
#include "shape/kernels/SkeletonRay.h"

#include <cmath>
#include <numbers>

namespace {

// Directions compare modulo a full turn, so that -pi and just below pi agree.
bool AngleSimilar(double a, double b)
{
    // For -pi and 3.14158 the raw difference is about -6.28317, which normalizes to 0.000013 and
    // counts as equal.
    return std::fabs(NormalizeSkeletonAngle(a - b)) < 5e-5;
}

Vec3D PlanStep(const Vec3D& p, double angle, double distance)
{
    return {p.x + std::cos(angle) * distance, p.y, p.z + std::sin(angle) * distance};
}

} // namespace

double NormalizeSkeletonAngle(double a)
{
    // An infinite angle would keep the loops below running forever, as subtracting a turn leaves
    // it infinite.
    if (!std::isfinite(a))
        return 0.0;
    while (a < -std::numbers::pi)
        a += 2.0 * std::numbers::pi;
    while (a >= std::numbers::pi)
        a -= 2.0 * std::numbers::pi;
    return a;
}

double PlanAngle(const Vec3D& from, const Vec3D& to)
{
    return NormalizeSkeletonAngle(std::atan2(to.z - from.z, to.x - from.x));
}

double PlanDistance(const Vec3D& a, const Vec3D& b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
}

bool PlanSimilar(const Vec3D& a, const Vec3D& b)
{
    return SkeletonSimilar(a.x, b.x) && SkeletonSimilar(a.z, b.z);
}

SkeletonRay SkeletonRay::Towards(const Vec3D& origin, const Vec3D& target, double slope, int kind)
{
    return {origin, PlanAngle(origin, target), slope, kind};
}

SkeletonRay SkeletonRay::Bisector(const Vec3D& o, const Vec3D& a, double sL, const Vec3D& b,
                                  double sR)
{
    double a1 = PlanAngle(o, a);
    const double a2 = PlanAngle(o, b);
    // At angle x from the left edge the two edge planes are level when tan(sL) * sin(x) = tan(sR)
    // * sin(a2 - a1 - x), which gives tan(x) = sin(a2 - a1) / r. Equal slopes and a1 = -90, a2 = 0
    // degrees give r = 1 and x = 45, so the bisector points to -45.
    double r = std::tan(sL) / std::tan(sR) + std::cos(a2 - a1);
    if (r == 0.0)
        r = 1e-5;
    double angle = a1 + std::atan(std::sin(a2 - a1) / r);
    // The rise along the bisector, measured from the left edge line. atan answers within a half
    // turn, so at a reflex vertex the angle found here points out of the polygon and the sine
    // turns negative: its size is the distance to the edge either way.
    const double slope = std::atan(std::tan(sL) * std::fabs(std::sin(angle - a1)));
    angle = NormalizeSkeletonAngle(angle);
    // atan answers within a half turn: turn the bisector round when it points out of the
    // polygon.
    if (a2 < a1 && !SkeletonSimilar(a2, a1))
        a1 -= 2.0 * std::numbers::pi;
    if (a2 < angle && !SkeletonSimilar(a2, angle))
        angle -= 2.0 * std::numbers::pi;
    // The inside spans from a1 up to a2. At a reflex corner with a1 = 90, a2 = 0 and equal slopes,
    // angle is 45 at first; unwinding gives a1 = -270 and angle = -315, which is below a1, so half
    // a turn makes it -135.
    if (a2 - a1 < a2 - angle && !SkeletonSimilar(a2 - a1, a2 - angle))
        angle += std::numbers::pi;
    return {o, NormalizeSkeletonAngle(angle), slope, 1};
}

bool SkeletonRay::Contains(const Vec3D& p) const
{
    // The tolerance is on the angle, so the sideways slack grows with distance: about 0.05 at 1000
    // units.
    return PlanSimilar(p, origin) || AngleSimilar(PlanAngle(origin, p), angle);
}

bool SkeletonRay::IsParallel(const SkeletonRay& other) const
{
    return AngleSimilar(angle, other.angle) || AngleSimilar(angle, other.angle + std::numbers::pi);
}

bool SkeletonRay::IsFacing(const SkeletonRay& other) const
{
    return Contains(other.origin) && other.Contains(origin) && !PlanSimilar(origin, other.origin);
}

double SkeletonRay::DistanceTo(const Vec3D& p) const
{
    // Measures to the whole supporting line and without a sign, so points behind the origin or on
    // either side count alike.
    return PlanDistance(origin, p) * std::fabs(std::sin(angle - PlanAngle(origin, p)));
}

Vec3D SkeletonRay::MeetingPoint(const SkeletonRay& other) const
{
    if (kind == 0 || other.kind == 0)
        return {(origin.x + other.origin.x) * 0.5, 0.0, (origin.z + other.origin.z) * 0.5};
    const double tanOther = std::tan(other.slope);
    const double h = std::tan(slope) / tanOther + 1.0;
    if (tanOther == 0.0 || h == 0.0)
        return SkeletonNonePoint();
    Vec3D from = origin, to = other.origin;
    if (!SkeletonSimilar(origin.y, other.origin.y)) {
        // Move the lower origin up its own bisector to the height of the higher one.
        if (origin.y > other.origin.y)
            to = PlanStep(other.origin, other.angle, (origin.y - other.origin.y) / tanOther);
        else
            from = PlanStep(origin, angle, (other.origin.y - origin.y) / std::tan(slope));
    }
    // The point divides the gap so that both rises agree. With tangents 1 here and 2 on the other
    // ray, h is 1.5; a gap of 9 is met after 6, where 6 * 1 equals 3 * 2.
    return {from.x + (to.x - from.x) / h, 0.0, from.z + (to.z - from.z) / h};
}

bool SkeletonRay::SpecialIntersection(const SkeletonRay& other, Vec3D& out) const
{
    // The order matters: facing rays also contain each other's origins, so they must be recognised
    // before the one-sided tests. A true result with the none point means the rays are settled as
    // not meeting.
    if (PlanSimilar(origin, other.origin))
        out = origin;
    else if (IsFacing(other))
        out = MeetingPoint(other);
    else if (Contains(other.origin))
        out = other.origin;
    else if (other.Contains(origin))
        out = origin;
    else if (IsParallel(other))
        out = SkeletonNonePoint();
    else
        return false;
    return true;
}

bool SkeletonRay::CrossingParameters(const SkeletonRay& other, Vec3D& out, double& t, double& u) const
{
    if (SpecialIntersection(other, out))
        return false;
    const double det =
        std::sin(other.angle) * std::cos(angle) - std::cos(other.angle) * std::sin(angle);
    if (SkeletonSimilar(det, 0.0)) {
        out = SkeletonNonePoint();
        return false;
    }
    const double wx = other.origin.x - origin.x, wz = other.origin.z - origin.z;
    // From the origin along +x against a ray from (3, -2) along +z, det is 1, t is 3 and u is 2.
    t = (wx * std::sin(other.angle) - wz * std::cos(other.angle)) / det;
    u = (wx * std::sin(angle) - wz * std::cos(angle)) / det;
    return true;
}

Vec3D SkeletonRay::IntersectForward(const SkeletonRay& other) const
{
    Vec3D out;
    double t = 0, u = 0;
    if (!CrossingParameters(other, out, t, u))
        return out;
    // A t slightly below zero is accepted but a negative u is not, so swapping the two rays can
    // change the answer near an origin.
    if ((t < 0.0 && !SkeletonSimilar(t, 0.0)) || u < 0.0)
        return SkeletonNonePoint();
    return {origin.x + std::cos(angle) * t, 0.0, origin.z + std::sin(angle) * t};
}

Vec3D SkeletonRay::IntersectLines(const SkeletonRay& other) const
{
    Vec3D out;
    double t = 0, u = 0;
    if (!CrossingParameters(other, out, t, u))
        return out;
    // Signs of t and u are not checked, so the crossing may lie behind either origin.
    return {origin.x + std::cos(angle) * t, 0.0, origin.z + std::sin(angle) * t};
}
