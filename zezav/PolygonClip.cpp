/*
 * Cuts the polygon by one plane after another, each working on the points the previous one left.
 */
#include "zezav/PolygonClip.h"

#include <cstddef>

bool ClipClosedPolygonToPlanes(std::vector<Vec3>& points, const Plane* planes, int planeCount)
{
    std::vector<Vec3> next;
    for (int p = 0; p < planeCount && !points.empty(); ++p) {
        const Plane& plane = planes[p];
        next.clear();
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec3& a = points[i];
            const Vec3& b = points[(i + 1) % n];
            const float da = Dot(plane.normal, a) + plane.d;
            const float db = Dot(plane.normal, b) + plane.d;
            if (da >= 0.0f)
                next.push_back(a);
            // The two distances lie on opposite sides, so da - db is not zero. With da = 3 and db
            // = -1 the cut lies 3/4 along.
            if ((da >= 0.0f) != (db >= 0.0f))
                next.push_back(a + (b - a) * (da / (da - db)));
        }
        points.swap(next);
    }
    if (points.size() > 2)
        return true;
    points.clear();
    return false;
}
