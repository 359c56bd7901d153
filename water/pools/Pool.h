#pragma once

#include "core/Box3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <vector>

struct PickQuery;

// Registered under its fixed class id from the start. The design update keeps the overlap links
// between pools and asks each pool for its water along pick rays. The water pick works on the
// state a pool's rebuild leaves (outline, bounds, coping height, water elevation); the rebuild
// itself, the model and the links arrive with the pools' subsystem, until then a pool has no
// outline and so no water.
class Pool : public Object
{
    SODWICK_CONTROL_CLASS(Pool, Object)
public:
    explicit Pool(const ObjectHandle& handle) : Object(handle) {}

    uint32_t GetUpdatePriority() const override { return 0x09000000; }
    uint32_t GetRenderPriority() const override { return 0x08000000; }

    // The order in which pools link: by update priority, then by handle.
    static bool LinkOrder(const Pool* a, const Pool* b)
    {
        if (a->GetUpdatePriority() != b->GetUpdatePriority())
            return a->GetUpdatePriority() < b->GetUpdatePriority();
        return a->Handle() < b->Handle();
    }
    virtual void FindOverlaps(const std::vector<Pool*>& /*pools*/) {}
    virtual void ApplyLinks() {}
    // Distance along the query's ray to the water surface (a hit inside the outline) less an
    // allowance that grows as the ray gets flatter, so the coping's edge never hides the water;
    // may be negative. 9999999 when the ray misses it. Records nothing in the query.
    virtual float IntersectWaterSurface(const PickQuery& query) const;

    // What the rebuild leaves: the sampled outline, its bounds, the coping's height and the
    // water surface's elevation.
    std::vector<Vec3> outline;
    Box3 bounds = kEmptyBox3;
    float CopingHeight = 2.0f;
    float waterElevation = 0.0f;
};
