/*
 * Casts the caller's ray at the terrain within the outline's plan bounds, using a separate query
 * so that the caller's own is written only by a recorded hit.
 */
#include "terrain/GroundShaperPick.h"

#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "terrain/Terrain.h"

#include <algorithm>

bool PickGroundInside(PickQuery& query, Object* object, const std::vector<Vec3>& outline, bool closed, float lead,
                      PickQuery& ground)
{
    Terrain* terrain = Terrain::Current;
    if (!terrain || outline.empty())
        return false;
    Rect2 plan = kEmptyRect2;
    for (const Vec3& p : outline) {
        plan.minX = std::min(plan.minX, p.x);
        plan.maxX = std::max(plan.maxX, p.x);
        plan.minY = std::min(plan.minY, p.z);
        plan.maxY = std::max(plan.maxY, p.z);
    }
    PickQuery::Init(ground, query.Start, query.End, PickQuery::Terrain);
    terrain->IntersectRayInRect(ground, plan);
    if (!ground.Hit)
        return false;
    // The plan bounds are wider than the outline, so a ground hit can lie outside it; then nothing
    // is recorded but the result is still true.
    if (closed && outline.size() >= 3 && PointInPolygonXZ(outline, Vec2{ground.HitPoint.x, ground.HitPoint.z}))
        PickQuery::RecordHit(query, object, ground.HitPoint, ground.HitNormal, ground.HitDist - lead, -1, 0);
    return true;
}
