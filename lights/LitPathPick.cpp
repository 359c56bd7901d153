/*
 * Runs the two ray tests of a lit path in order, the outline first and then the enclosed ground,
 * and hands both results to the same query.
 */
#include "lights/LitPathPick.h"

#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "shape/Shape.h"

#include <cmath>

void PickLitPath(const Shape& shape, bool closed, PickQuery& query, Object* owner)
{
    // The outline pick names the edge it met; a light is one cord, whichever edge it is.
    const float before = query.HitDist;
    shape.PickOutline(query, owner);
    if (query.HitObject == owner && query.HitDist < before)
        query.HitItem = 0;
    const std::vector<Vec3>& outline = shape.poly.points;
    if (!closed || outline.size() < 3)
        return;
    const float dy = query.End.y - query.Start.y;
    if (std::fabs(dy) < 1e-6f)
        return;
    // Solves Start.y + t * dy = 0 for the ground: from y 10 down to y -10, dy is -20 and t is 0.5.
    const float t = -query.Start.y / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 hit = query.Start + (query.End - query.Start) * t;
    if (!PointInPolygonXZ(outline, Vec2{hit.x, hit.z}))
        return;
    PickQuery::RecordHit(query, owner, hit, Vec3{0.0f, dy < 0 ? 1.0f : -1.0f, 0.0f}, Length(hit - query.Start), -1, 0);
}
