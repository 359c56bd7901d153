/*
 * Places steam effects on a water surface by dropping vertical rays through a grid over its bounds
 * and keeping the points where they hit water. SpaSteamGrid sizes the grid; SpawnSpaSteam probes
 * it, shuffles the hits and adds one upward effect per point to the open design.
 */
#include "core/PickQuery.h"
#include "core/Random.h"
#include "animation/Effect.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "water/features/Water.h"
#include "water/features/WaterSim.h"

#include <utility>
#include <vector>

void SpaSteamGrid(const Box3& bounds, int& columns, int& rows)
{
    const auto count = [](float extent) {
        const float whole = extent / 12.0f;
        // The negated test also sends NaN to the minimum: an extent of 100 gives 8.3 and so 9
        // cells, 130 gives 10, and 600 is capped at 48.
        if (!(whole >= 10.0f))
            return 9;
        return whole >= 48.0f ? 48 : int(whole);
    };
    columns = count(bounds.maxX - bounds.minX);
    rows = count(bounds.maxZ - bounds.minZ);
}

int SpawnSpaSteam(Water& surface, Object& owner)
{
    int columns = 0, rows = 0;
    SpaSteamGrid(surface.bounds, columns, rows);
    const float stepX = (surface.bounds.maxX - surface.bounds.minX) / float(columns);
    const float stepZ = (surface.bounds.maxZ - surface.bounds.minZ) / float(rows);
    std::vector<Vec3> points;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float x = surface.bounds.minX + float(c) * stepX, z = surface.bounds.minZ + float(r) * stepZ;
            PickQuery query;
            PickQuery::Init(query, {x, 7200, z}, {x, -7200, z}, 0x80008u, nullptr, nullptr, nullptr, 5);
            owner.IntersectRay(query);
            if (query.Hit && query.HitWater)
                points.push_back(query.HitPoint);
        }
    // Counted before the fallback point is added, so a grid without hits returns 0 even when one
    // effect is placed at the centre.
    const int found = int(points.size());
    if (points.empty())
        points.push_back({surface.centre.x, surface.bounds.maxY, surface.centre.z});
    else
        for (size_t i = 0; i < points.size(); ++i)
            std::swap(points[i], points[size_t(RandomInt(int(points.size()) - 1))]);
    if (Scene* scene = TheDesignHost().OpenDesign())
        for (const Vec3& p : points)
            scene->AddEffect(L"spa_steam", p, {0, 1, 0}, &owner);
    return found;
}
