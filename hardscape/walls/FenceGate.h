#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class FenceGate : public Object
{
    SODWICK_CONTROL_CLASS(FenceGate, Object)
public:
    explicit FenceGate(const ObjectHandle& handle) : Object(handle) {}
};
