// The hit record of the ray pick, defined here because whether a hit is ground, which the water
// surface hides, is the hit object's to tell.
#include "core/PickQuery.h"

#include "objects/Object.h"

namespace {
bool IsPickGround(const Object& object) { return object.HasState(Object::StateGroundLike) || object.IsTerrain(); }
} // namespace

bool PickQuery::RecordHit(PickQuery& q, Object* object, const Vec3& point, const Vec3& normal,
                          float distance, int item, int sub)
{
    if (!(distance < q.HitDist) || !(distance >= 0.0f) || !(distance < q.Length))
        return false;
    if (distance >= q.WaterDist && object && IsPickGround(*object))
        return false;
    q.HitPoint = point;
    q.HitNormal = normal;
    q.HitItem = item;
    q.HitSub = sub;
    q.HitDist = distance;
    q.HitObject = object;
    q.HitRef = 0;
    q.HitWater = nullptr;
    q.Hit = true;
    if (q.OnHit)
        q.OnHit(q);
    return true;
}
