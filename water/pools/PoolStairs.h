#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class PoolStairs : public Object
{
    SODWICK_CONTROL_CLASS(PoolStairs, Object)
public:
    explicit PoolStairs(const ObjectHandle& handle) : Object(handle) {}
};
