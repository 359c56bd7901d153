#include "core/ClipSegmentByPlanes.h"

#include "core/Plane.h"

bool ClipSegmentByPlanes(Vec3& start, Vec3& end, const Plane* planes, int count, bool* clipped)
{
    constexpr float kTolerance = 1e-5f;
    // One parameter range along the segment, narrowed by each plane, so the ends never drift
    // through repeated clipping.
    float t0 = 0, t1 = 1;
    const Vec3 delta = end - start;
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        const float a = Dot(p.normal, start) + p.d;
        const float b = Dot(p.normal, end) + p.d;
        if (a < -kTolerance && b < -kTolerance)
            return false;
        if (a >= -kTolerance && b >= -kTolerance)
            continue;
        const float t = a / (a - b);
        if (a < -kTolerance)
            t0 = t > t0 ? t : t0;
        else
            t1 = t < t1 ? t : t1;
        if (t0 > t1)
            return false;
    }
    const bool moved = t0 > 0 || t1 < 1;
    if (moved) {
        const Vec3 s = start;
        start = s + delta * t0;
        end = s + delta * t1;
    }
    if (clipped)
        *clipped = moved;
    return true;
}
