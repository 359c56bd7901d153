/*
 * Reduces a Bezier point to the simplest type its handles still justify, and turns a curve round
 * by reversing its points.
 */
#include "shape/CurvePoint.h"

#include <algorithm>
#include <cmath>

void CurvePoint::NormalizeType()
{
    if (type != kPointBezier && type != kPointBezierCorner)
        return;
    // Handles that meet each other but lie more than 0.01 from the position on some axis keep
    // their type.
    if (Length(outHandle - inHandle) < 1e-5f) {
        const Vec3 d = inHandle - position;
        if (std::fabs(d.x) <= 0.01f && std::fabs(d.y) <= 0.01f && std::fabs(d.z) <= 0.01f) {
            type = kPointLine;
            inHandle = outHandle;
        }
        return;
    }
    if (type != kPointBezierCorner)
        return;
    Vec3 out = outHandle - position;
    Vec3 in = position - inHandle;
    const float lo = Vec3Normalize(out);
    const float li = Vec3Normalize(in);
    if (std::fabs(lo - li) < 0.1f && Dot(out, in) > 0.99f)
        type = kPointBezier;
}

void ReverseCurvePoints(std::vector<CurvePoint>& points)
{
    std::reverse(points.begin(), points.end());
    for (CurvePoint& p : points)
        std::swap(p.inHandle, p.outHandle);
}
