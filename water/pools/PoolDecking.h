#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class PoolDecking : public Object
{
    SODWICK_CONTROL_CLASS(PoolDecking, Object)
public:
    explicit PoolDecking(const ObjectHandle& handle) : Object(handle) {}
};
