#pragma once

#include "hardscape/buildings/HostLink.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/Placement.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until then: its placement in its fence, its link to the fence segment and
// its width, which the fence's openings are cut for.
class FenceGate : public Placement<Object>
{
    SODWICK_CONTROL_CLASS(FenceGate, Object)
public:
    explicit FenceGate(const ObjectHandle& handle) : Placement<Object>(handle) {}

    // A gate exists only in its fence.
    bool IsValid() const override { return HasHost(); }

    HostLink hostLink;
    float Width = 36.0f;
};
