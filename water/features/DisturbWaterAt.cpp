/*
 * Looks for water in the open design near a point and passes a hit on to that water's ripples;
 * with no design open it reports false.
 */
#include "water/features/DisturbWaterAt.h"

#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/RenderHost.h"
#include "water/features/Water.h"

bool DisturbWaterAt(const Vec3& point, float strength, float size)
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return false;
    PickQuery query;
    PickQuery::Init(query, {point.x, point.y + 4, point.z}, {point.x, point.y - 4, point.z}, 0x9000au, nullptr,
                    nullptr, nullptr, 4);
    scene->PickRay(query);
    // Only a hit on a water surface that knows its water ripples.
    if (!query.Hit || query.HitSub != 5 || !query.HitWater || !query.HitObject)
        return false;
    // The ripple goes where the segment met the surface, not at the given point, and carries the
    // current simulation time.
    static_cast<Water*>(query.HitWater)
        ->AddDisturbance(query.HitObject, query.HitPoint, 0, TheRenderHost().SimulationTime(), strength, size, false);
    return true;
}
