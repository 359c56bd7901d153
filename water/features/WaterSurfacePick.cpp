/*
 * Finds where a ray meets a water mesh and uses that same pick to place ripple sources.
 * AddSurfaceDisturbance casts a vertical ray through the element's own RayTest, which for a stream
 * leads back to PickWaterSurface. The surface coordinates left in the query then choose the
 * simulation cell.
 */
#include "water/features/WaterSurfacePick.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Vec2.h"
#include "render/RenderHost.h"
#include "water/features/Water.h"
#include "water/features/WaterSim.h"

#include <cmath>
#include <memory>

void PickWaterSurface(PickQuery& q, Object* owner, Water& element, const WaterPickPoint* points,
                      size_t pointCount, const std::vector<uint32_t>& indices)
{
    if (!(q.Flags & 8u))
        return;
    if (!RayIntersectBox(element.bounds, q.Start, q.Dir, q.Length, nullptr, 0.01f))
        return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        // A triangle naming a vertex that does not exist is skipped, not read.
        if (i0 >= pointCount || i1 >= pointCount || i2 >= pointCount)
            continue;
        const WaterPickPoint &p0 = points[i0], &p1 = points[i1], &p2 = points[i2];
        Vec3 hit;
        Vec2 weights;
        if (!RayIntersectTriangle(q.Start, q.Dir, q.Length, {p0.x, p0.y, p0.z}, {p1.x, p1.y, p1.z},
                                  {p2.x, p2.y, p2.z}, &hit, &weights))
            continue;
        const float h = Length(hit - q.Start);
        // Water wins over a hit less than 6 inches from it while nothing else was taken.
        if (!q.HitObject && std::fabs(q.HitDist - h) < 6.0f)
            q.HitDist = h + 6.0f;
        // With a best distance of 100 and water at 103, the line above moves the best to 109, so
        // the water is taken although it lies 3 inches behind.
        if (h < q.HitDist && h >= 0 && h < q.Length) {
            q.HitDist = h;
            q.Hit = true;
            q.HitPoint = hit;
            q.HitNormal = {0, 1, 0};
            q.HitSub = kWaterHitKind;
            q.HitItem = -1;
            q.HitWater = &element;
            q.HitObject = owner;
            // The weights belong to the second and third corners: weights of 0.25 and 0.5 leave
            // 0.25 for the first.
            q.HitSurface[0] = p0.s + (p1.s - p0.s) * weights.x + (p2.s - p0.s) * weights.y;
            q.HitSurface[1] = p0.t + (p1.t - p0.t) * weights.x + (p2.t - p0.t) * weights.y;
            if (q.OnHit)
                q.OnHit(q);
        }
        // Ends the search at the first triangle met, even if its hit was not good enough to be
        // recorded.
        return;
    }
}

unsigned AddSurfaceDisturbance(Water& element, WaterSim* simulation, Object* owner, const Vec3& point, int mode,
                               float start, float onTime, float offTime, bool repeat)
{
    if (!simulation)
        return 0;
    PickQuery query;
    // The ray runs from 7200 inches above the point to 7200 below, so the point's own height need
    // not match the water's.
    PickQuery::Init(query, {point.x, point.y + 7200, point.z}, {point.x, point.y - 7200, point.z}, 8, nullptr,
                    nullptr, nullptr, 2);
    element.RayTest(query, owner);
    // Something else may have been hit, so the hit counts only if it names this element. An answer
    // of 0 means no source was added.
    if (!query.Hit || query.HitWater != &element)
        return 0;
    auto source = std::make_unique<WaterDisturbance>();
    simulation->CellOf(query.HitSurface[0], query.HitSurface[1], source->cellX, source->cellY);
    source->id = unsigned(TheRenderHost().NextId());
    // Mode 1 gives a small ripple of 2 cells radius; other modes leave -1, which WaterSim::Stamp
    // turns into half the stamp image's width.
    source->radius = mode == 1 ? 2 : -1;
    source->start = start;
    source->onTime = onTime;
    source->offTime = offTime;
    source->lastFire = -100;
    source->repeat = repeat;
    // Read before the move below, which leaves source empty.
    const unsigned id = source->id;
    simulation->AddSource(std::move(source));
    return id;
}
