/*
 * Classifies, simplifies, compares and reverses curve control points, judging a point by how its
 * two handles lie around its position. NearlyEqual compares the geometry itself and leaves id,
 * type and data to ExtrasEqual.
 */
#include "core/CurvePoint.h"

#include <algorithm>
#include <cmath>

bool CurvePoint::IsCorner() const
{
    if (type == Line)
        return true;
    if (type != BezierCorner)
        return false;
    Vec3 u = outHandle - position;
    Vec3 v = inHandle - position;
    Vec3Normalize(u);
    Vec3Normalize(v);
    // Handles running straight through the point give -1; the limit is the cosine of 179 degrees.
    return Dot(u, v) > -0.999848f;
}

void CurvePoint::NormalizeType()
{
    if (type != Bezier && type != BezierCorner)
        return;
    // Coinciding handles make a Line only when they also sit on the point, within 0.01 per axis;
    // otherwise the type stays.
    if (Length(outHandle - inHandle) < 1e-5f) {
        const Vec3 d = inHandle - position;
        if (std::fabs(d.x) <= 0.01f && std::fabs(d.y) <= 0.01f && std::fabs(d.z) <= 0.01f) {
            type = Line;
            inHandle = outHandle;
        }
        return;
    }
    if (type == BezierCorner) {
        Vec3 o = outHandle - position;
        Vec3 i = position - inHandle;
        const float lo = Length(o), li = Length(i);
        Vec3Normalize(o);
        Vec3Normalize(i);
        // Here i points towards the position, so aligned means +1. The 0.99 allows about 8
        // degrees, wider than IsCorner's single degree.
        if (std::fabs(lo - li) < 0.1f && Dot(o, i) > 0.99f)
            type = Bezier;
    }
}

bool CurvePoint::ExtrasEqual(const CurvePoint& other, float tolerance) const
{
    if (id != other.id || type != other.type)
        return false;
    for (int k = 0; k < 16; ++k) {
        // Written as a negated comparison so that a NaN channel counts as different.
        if (!(std::fabs(data[k] - other.data[k]) < tolerance))
            return false;
    }
    return true;
}

void ReverseCurvePoints(std::vector<CurvePoint>& points)
{
    std::reverse(points.begin(), points.end());
    for (CurvePoint& p : points)
        std::swap(p.inHandle, p.outHandle);
}

bool CurvePoint::NearlyEqual(const CurvePoint& a, const CurvePoint& b, float positionTolerance, float dataTolerance)
{
    auto near = [&](const Vec3& p, const Vec3& q) {
        return std::fabs(p.x - q.x) <= positionTolerance && std::fabs(p.y - q.y) <= positionTolerance &&
               std::fabs(p.z - q.z) <= positionTolerance;
    };
    return near(a.position, b.position) && near(a.inHandle, b.inHandle) && near(a.outHandle, b.outHandle) &&
           a.ExtrasEqual(b, dataTolerance);
}
