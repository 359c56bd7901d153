/*
 * Finds ground heights by casting vertical rays down through the open scene. The two height
 * queries start at a fixed top and take a miss as height 0. The wall area starts each ray on the
 * wall's top line instead and sums strips one unit wide.
 */
#include "document/GroundProbes.h"

#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"  // PolylineLengthXZ, PolylineLength, PolylineWalk
#include "document/Scene.h"

#include <algorithm>

namespace {

PickQuery DownProbe(float x, float z, float top, float bottom, uint32_t flags, int mode)
{
    PickQuery q;
    q.Init({x, top, z}, {x, bottom, z}, flags, mode);
    return q;
}

}  // namespace

float GetGroundHeightAt(const Vec3& point, Object* ignore, std::function<bool(Object*)> filter)
{
    PickQuery q = DownProbe(point.x, point.z, kGroundProbeTop, kGroundProbeBottom, 0x70000, 2);
    q.IgnoreObject = ignore;
    q.Filter = std::move(filter);
    TheScene()->PickRay(q);
    return q.Hit ? q.HitPoint.y : 0.0f;
}

float LowestGroundUnderPoints(const std::vector<Vec3>& points)
{
    if (points.empty())
        return 0.0f;
    float lowest = kNone;
    for (const Vec3& p : points) {
        PickQuery q = DownProbe(p.x, p.z, kGroundProbeTop, kGroundProbeBottom, 0x30000, 2);
        TheScene()->PickRay(q);
        // A miss counts as 0, so one point off the ground keeps the result at 0 or below, even
        // when the others hit at 12 and 8.
        lowest = std::min(lowest, q.Hit ? q.HitPoint.y : 0.0f);
    }
    return lowest;
}

float WallAreaAboveGround(const std::vector<Vec3>& polyline, float baseHeight)
{
    const float planLength = PolylineLengthXZ(polyline.data(), static_cast<int>(polyline.size()), false);
    const float length = PolylineLength(polyline.data(), static_cast<int>(polyline.size()), false);
    // Also keeps the division by planLength below away from zero.
    if (planLength - 1 <= 0)
        return 0.0f;
    PolylineWalker walker(polyline.data(), static_cast<int>(polyline.size()));
    float area = 0.0f;
    for (int d = 0; d < planLength - 1; ++d) {
        // Steps are even in plan, while the walker measures along the slope: with a plan length of
        // 10 and a length of 12.5, step 4 lands at 5.
        const Vec3 q = walker.PointAt(d / planLength * length);
        PickQuery probe = DownProbe(q.x, q.z, q.y, -3600.0f, 0x40000, 7);
        TheScene()->PickRay(probe);
        // A miss takes the line's own height, so that strip adds nothing. With the line at 60,
        // ground at 10 and baseHeight 20, a strip adds 40.
        const float ground = probe.Hit ? probe.HitPoint.y : q.y;
        const float base = std::max(ground, baseHeight);
        if (q.y > base)
            area += q.y - base;
    }
    return area;
}
