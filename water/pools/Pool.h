#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <vector>

struct PickQuery;

// Registered under its fixed class id from the start. The design update keeps the overlap links
// between pools and asks each pool for its water along pick rays; the pools' water and links
// arrive with their subsystem, until then a pool has no water and no links.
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
    // Distance along the ray to the pool's water surface; 9999999 when the ray misses it.
    virtual float RayWater(const PickQuery& /*query*/) const { return kNone; }
};
