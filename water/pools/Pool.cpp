#include "water/pools/Pool.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"

#include <algorithm>
#include <cmath>

float Pool::IntersectWaterSurface(const PickQuery& query) const
{
    if (outline.size() < 3 || Box3IsEmpty(bounds) ||
        !RayIntersectBox(bounds, query.Start, query.Dir, query.Length, nullptr, 0.01f))
        return kNone;
    const float allowance = (CopingHeight + 2.0f) / std::max(-query.Dir.y, 0.01f) + 12.0f;
    const Vec3 end = query.End + query.Dir * allowance;
    const float rise = end.y - query.Start.y;
    if (rise == 0.0f || !std::isfinite(rise))
        return kNone;
    const float t = (waterElevation - query.Start.y) / rise;
    if (!(t >= 0.0f && t <= 1.0f))
        return kNone;
    const Vec3 hit = query.Start + (end - query.Start) * t;
    if (!PointInPolygonXZ(outline, Vec2{hit.x, hit.z}))
        return kNone;
    return Length(hit - query.Start) - allowance;
}
