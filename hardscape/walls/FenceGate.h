#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/Placement.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until then: its placement in its fence.
class FenceGate : public Placement<Object>
{
    SODWICK_CONTROL_CLASS(FenceGate, Object)
public:
    explicit FenceGate(const ObjectHandle& handle) : Placement<Object>(handle) {}

    // A gate exists only in its fence.
    bool IsValid() const override { return HasHost(); }
};
