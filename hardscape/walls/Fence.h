#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Fence : public Object
{
    SODWICK_CONTROL_CLASS(Fence, Object)
public:
    explicit Fence(const ObjectHandle& handle) : Object(handle) {}
};
