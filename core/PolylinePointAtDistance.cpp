/*
 * Walks the segments from the first point, summing plan lengths until one contains s, then
 * interpolates inside it.
 */
#include "core/PolylinePointAtDistance.h"

#include <cmath>

Vec3 PolylinePointAtDistance(const std::vector<Vec3>& points, float s, bool closed)
{
    const size_t n = points.size();
    if (n == 0)
        return {0, 0, 0};
    // The negated comparison also sends a NaN distance to the first point.
    if (n == 1 || !(s > 0.0f))
        return points[0];
    const size_t segments = closed ? n : n - 1;
    float start = 0.0f;
    for (size_t i = 0; i < segments; ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % n];
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        if (s <= start + length) {
            // With segment lengths 3 and 4, s = 5 gives (5 - 3) / 4 = 0.5 on the second.
            const float f = length > 0.0f ? (s - start) / length : 0.0f;
            return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
        }
        start += length;
    }
    return closed ? points[0] : points[n - 1];
}
