#include "core/OutlineDetail.h"

#include <cmath>

namespace {

constexpr double kStraightSine = 0.17364817766693033;  // sin 10 degrees

} // namespace

size_t CountInwardCorners(const std::vector<Vec3>& outline, size_t limit)
{
    const size_t n = outline.size();
    if (n < 4 || n <= limit)
        return 0;  // too few corners to pass the limit whatever their turns
    // Twice the signed plan area gives the winding; relative to the first point, so that far
    // coordinates keep their precision.
    const Vec3& o = outline[0];
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& a = outline[i];
        const Vec3& b = outline[(i + 1) % n];
        area += (double(a.x) - o.x) * (double(b.z) - o.z) - (double(b.x) - o.x) * (double(a.z) - o.z);
    }
    if (!std::isfinite(area) || area == 0.0)
        return 0;
    const double winding = area > 0.0 ? 1.0 : -1.0;
    size_t inward = 0;
    for (size_t i = 0; i < n && inward <= limit; ++i) {
        const Vec3& p = outline[(i + n - 1) % n];
        const Vec3& c = outline[i];
        const Vec3& q = outline[(i + 1) % n];
        const double ax = double(c.x) - p.x, az = double(c.z) - p.z;
        const double bx = double(q.x) - c.x, bz = double(q.z) - c.z;
        const double turn = ax * bz - az * bx, along = ax * bx + az * bz;
        // Turns of less than ten degrees are runs of a curve: the float rounding of a dense ring
        // far from the origin bends its points both ways by a degree or so.
        const double scale = std::sqrt((ax * ax + az * az) * (bx * bx + bz * bz));
        if (turn * winding < 0.0 && (std::fabs(turn) > kStraightSine * scale || along < 0.0))
            ++inward;
    }
    return inward;
}
