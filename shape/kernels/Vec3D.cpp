/*
 * Finds where two lines in space come closest by solving for one parameter along each, 0 at the
 * first point and 1 at the second; the outputs are written only on success.
 */
#include "shape/kernels/Vec3D.h"
#include "core/GeometryHelpers.h"

#include <algorithm>
#include <cmath>

bool ClosestPointsLines3D(const Vec3D& a0, const Vec3D& a1, const Vec3D& b0, const Vec3D& b1,
                          bool clamp, Vec3D& pa, Vec3D& pb, double* ta, double* tb)
{
    const Vec3D dA = a1 - a0, dB = b1 - b0;
    double ua[3] = {dA.x, dA.y, dA.z}, ub[3] = {dB.x, dB.y, dB.z};
    // Unit directions make the parallel test depend on the angle alone, not on the lengths.
    NormalizeD(ua);
    NormalizeD(ub);
    // Nearly parallel lines meet far away or nowhere; the closest points would only be noise.
    if (std::fabs(ua[0] * ub[0] + ua[1] * ub[1] + ua[2] * ub[2]) >= 0.999999999848)
        return false;
    if ((dA.x == 0.0 && dA.y == 0.0 && dA.z == 0.0) || (dB.x == 0.0 && dB.y == 0.0 && dB.z == 0.0))
        return false;
    const double u = Dot(dB, dA);
    const double lenA = Dot(dA, dA), lenB = Dot(dB, dB);
    const double v = lenA * lenB - u * u;
    if (v == 0.0)
        return false;
    const Vec3D r = a0 - b0;
    const double w = Dot(r, dB);
    // For (0,0,0)-(10,0,0) and (4,1,-5)-(4,1,5), sa is 0.4 and sb 0.5.
    double sa = (u * w - lenB * Dot(r, dA)) / v;
    double sb = (sa * u + w) / lenB;
    if (clamp) {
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
