#pragma once

#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <vector>

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Pools ask it for the outline they may stand in and for its top.
class PoolDecking : public Object
{
    SODWICK_CONTROL_CLASS(PoolDecking, Object)
public:
    explicit PoolDecking(const ObjectHandle& handle) : Object(handle) {}

    // The sampled outline of its last rebuild; null while it has none.
    virtual const std::vector<Vec3>* SampledOutline() const { return nullptr; }
    virtual float TopElevation() const { return 0.0f; }
};
