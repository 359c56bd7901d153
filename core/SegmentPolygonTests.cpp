/*
 * Measures the distance from the segment to each outline edge in doubles, ignoring y. The helper
 * yields the squared distance, which decides a hit, and the position along a-b, which ranks hits.
 * Touching ends and near misses therefore count.
 */
#include "core/SegmentPolygonTests.h"

#include "core/Vec3.h"

#include <algorithm>
#include <cmath>

namespace {

struct P2
{
    double x, z;
};

// Squared distance of two plan segments, and the parameter along the first where they come
// closest (for ordering hits by their distance from its start).
double SegmentDistanceSq(P2 p0, P2 p1, P2 q0, P2 q1, double& sOut)
{
    const P2 d1{p1.x - p0.x, p1.z - p0.z}, d2{q1.x - q0.x, q1.z - q0.z}, r{p0.x - q0.x, p0.z - q0.z};
    const double a = d1.x * d1.x + d1.z * d1.z, e = d2.x * d2.x + d2.z * d2.z;
    const double f = d2.x * r.x + d2.z * r.z;
    double s = 0.0, t = 0.0;
    // Segments no longer than 1e-10 are treated as points, which keeps the divisions by a and e
    // away from zero.
    if (a <= 1e-20 && e <= 1e-20) {
        s = t = 0.0;
    } else if (a <= 1e-20) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = d1.x * r.x + d1.z * r.z;
        if (e <= 1e-20) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = d1.x * d2.x + d1.z * d2.z;
            const double denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0.
            s = denom > 1e-20 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, s must be found again for that
            // end point.
            if (t < 0.0) {
                t = 0.0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1.0) {
                t = 1.0;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    sOut = s;
    const double dx = p0.x + d1.x * s - (q0.x + d2.x * t);
    const double dz = p0.z + d1.z * s - (q0.z + d2.z * t);
    return dx * dx + dz * dz;
}

} // namespace

int SegmentPolygonIntersectXZ(const Vec3& a, const Vec3& b, const std::vector<Vec3>& outline)
{
    const int n = int(outline.size());
    int best = -1;
    // Above the largest possible s of 1, so the first hit is taken; on a tie the lower index
    // stays.
    double bestS = 2.0;
    for (int i = 0; i < n; ++i) {
        const Vec3& q0 = outline[i];
        const Vec3& q1 = outline[(i + 1) % n];
        double s;
        const double d2 = SegmentDistanceSq({a.x, a.z}, {b.x, b.z}, {q0.x, q0.z}, {q1.x, q1.z}, s);
        if (d2 < 1e-5 && s < bestS) {
            bestS = s;
            best = i;
        }
    }
    return best;
}
