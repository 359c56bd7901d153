/*
 * Casts vertical rays through the open design and turns the hits into ground heights or an exposed
 * area. Every probe goes through ProbeDown; the callers differ in pick flags, in the span of the
 * ray and in the height that stands for a miss. No results are kept between calls, so each answer
 * follows the design as it is at that moment.
 */
#include "document/GroundProbes.h"

#include "core/Polyline.h"
#include "objects/DesignHost.h"
#include "document/Scene.h"

#include <algorithm>

namespace {

// Height of the first hit straight down from top to bottom; missed when nothing is hit.
// Without an open design nothing is hit.
float ProbeDown(float x, float z, float top, float bottom, uint32_t flags, int mode, float missed,
                Object* ignore = nullptr, PickQuery::FilterFn filter = nullptr)
{
    PickQuery q;
    PickQuery::Init(q, {x, top, z}, {x, bottom, z}, flags, filter, nullptr, ignore, mode);
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->PickRay(q);
    return q.Hit ? q.HitPoint.y : missed;
}

}  // namespace

bool ProbeSurfaceDown(float x, float z, uint32_t flags, float& hitY)
{
    // The marker lies far below the probe's range, so no real hit can equal it, and ProbeDown
    // hands it back unchanged, which makes the exact comparison valid. On a miss hitY keeps its
    // old value.
    constexpr float kMissed = -1e30f;
    const float y = ProbeDown(x, z, kGroundProbeTop, kGroundProbeBottom, flags, 2, kMissed);
    if (y == kMissed)
        return false;
    hitY = y;
    return true;
}

float GetGroundHeightAt(const Vec3& point, Object* ignore, PickQuery::FilterFn filter)
{
    return ProbeDown(point.x, point.z, kGroundProbeTop, kGroundProbeBottom, 0x70000, 2, 0.0f, ignore, filter);
}

float GroundHeightForSplineMode(const Vec3& point, int groundMode)
{
    static constexpr uint32_t kFlags[] = {0x10000, 0x30000, 0x70000, 0x90000};
    // Other modes probe nothing and give the point its own height. Mode 2 takes the second entry,
    // 0x30000.
    if (groundMode < 1 || groundMode > 4)
        return point.y;
    return ProbeDown(point.x, point.z, kGroundProbeTop, kGroundProbeBottom, kFlags[groundMode - 1], 2, 0.0f);
}

float GetGroundHeight(const Vec3& point) { return GroundHeightForSplineMode(point, 2); }

float LowestGroundUnderPoints(const std::vector<Vec3>& points)
{
    if (points.empty())
        return 0.0f;
    float lowest = kNone;
    for (const Vec3& p : points)
        lowest = std::min(lowest, ProbeDown(p.x, p.z, kGroundProbeTop, kGroundProbeBottom, 0x30000, 2, 0.0f));
    return lowest;
}

float ExposedFaceArea(const std::vector<Vec3>& polyline, float baseHeight)
{
    const int count = static_cast<int>(polyline.size());
    const float planLength = PolylineLengthXZ(polyline.data(), count, false);
    const float length = PolylineLength(polyline.data(), count, false);
    // This also keeps the division by planLength below away from zero.
    if (planLength - 1 <= 0)
        return 0.0f;
    PolylineWalkState state{0, 0};
    float area = 0.0f;
    // Samples are one unit of plan length apart: a plan length of 10 gives d = 0 to 8, nine
    // samples.
    for (int d = 0; d < planLength - 1; ++d) {
        Vec3 q;
        // Equal plan steps become distances along the sloped line: with plan length 10 and length
        // 12.5, d = 4 asks for distance 5.
        PolylineWalk(polyline, d / planLength * length, q, state, false);
        // The ray starts on the line itself. A miss returns q.y, so the base is not below the line
        // and the sample adds nothing.
        const float ground = ProbeDown(q.x, q.z, q.y, -3600.0f, 0x40000, 7, q.y);
        const float base = std::max(ground, baseHeight);
        // Each sample stands for a strip one unit wide: a line at 30 over ground at 10 with
        // baseHeight 12 adds 18.
        if (q.y > base)
            area += q.y - base;
    }
    return area;
}
