#pragma once

// A fence and its gate as a click from straight above meets them: both built, and what a point
// pick down through (x, z) takes of the two, the fence or the gate asked first.
#include "core/Box3.h"
#include "core/PickQuery.h"
#include "objects/Object.h"

#include <utility>

// Builds both; the gate's bounds, empty when it has none.
inline Box3 BuildFenceAndGate(Object& fence, Object& gate)
{
    fence.Rebuild();
    gate.Rebuild();
    return gate.GetBounds3D();
}

inline Object* TakenFromAbove(Object* fence, Object* gate, float x, float z, bool fenceFirst)
{
    PickQuery q;
    PickQuery::Init(q, {x, 1000, z}, {x, -100, z}, 0, nullptr, nullptr, nullptr, 1);
    Object* order[2] = {fence, gate};
    if (!fenceFirst)
        std::swap(order[0], order[1]);
    for (Object* o : order)
        o->IntersectRay(q);
    return q.Hit ? q.HitObject : nullptr;
}
