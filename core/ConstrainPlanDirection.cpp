#include "core/ConstrainPlanDirection.h"

#include <cmath>

namespace {
double SignOf(double v) { return v < -1e-5 ? -1.0 : v > 1e-5 ? 1.0 : 0.0; }
} // namespace

Vec3 ConstrainPlanDirection(const Vec3& anchor, const Vec3& point, int* lock)
{
    double dx = double(point.x) - anchor.x, dz = double(point.z) - anchor.z;
    int direction = lock ? *lock : -1;
    if (direction < 0 || direction > 3) {
        const double ax = std::fabs(dx), az = std::fabs(dz);
        if (ax > az)
            direction = ax >= 2 * az ? 0 : (SignOf(dz) == SignOf(dx) ? 2 : 3);
        else
            direction = az >= 2 * ax ? 1 : (SignOf(dx) == SignOf(dz) ? 2 : 3);
        if (lock && std::fmax(ax, az) > 6.0)
            *lock = direction;
        // Unlocked diagonals take the larger offset's length with the smaller one's sign.
        if (direction >= 2) {
            if (ax > az)
                dz = SignOf(dz) * ax;
            else
                dx = SignOf(dx) * az;
            return {float(anchor.x + dx), point.y, float(anchor.z + dz)};
        }
    }
    switch (direction) {
    case 0: dz = 0; break;
    case 1: dx = 0; break;
    case 2: dz = dx; break;
    default: dz = -dx; break;
    }
    return {float(anchor.x + dx), point.y, float(anchor.z + dz)};
}
