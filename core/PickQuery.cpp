/*
 * Prepares a ray pick by storing the segment and its options and resetting the results, so a query
 * can be reused after another Init.
 */
#include "core/PickQuery.h"

#include "core/MathConst.h"

PickQuery& PickQuery::Init(PickQuery& q, const Vec3& start, const Vec3& end, uint32_t flags,
                           FilterFn filter, HitFn onHit, Object* ignore, int mode)
{
    q.Start = start;
    q.End = end;
    q.Dir = end - start;
    q.Length = Vec3Normalize(q.Dir);
    q.HitPoint = {kNone, kNone, kNone};
    q.HitSurface[0] = q.HitSurface[1] = kNone;
    q.HitNormal = {0, 1, 0};
    q.HitDist = kNone;
    q.HitSub = 0;
    q.Flags = flags;
    q.HitObject = nullptr;
    q.HitItem = -1;
    q.HitRef = 0;
    q.HitWater = nullptr;
    q.Filter = filter;
    q.OnHit = onHit;
    q.Ignore = ignore;
    // Starts as a single point and grows to the end point, so the bounds are ordered whichever way
    // the ray runs.
    q.Bounds = {start.x, start.y, start.z, start.x, start.y, start.z};
    Box3Extend(q.Bounds, end);
    q.Mode = mode;
    q.Hit = false;
    q.WaterDist = kNone;
    return q;
}
