#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Hedge : public Object
{
    SODWICK_CONTROL_CLASS(Hedge, Object)
public:
    explicit Hedge(const ObjectHandle& handle) : Object(handle) {}
};
