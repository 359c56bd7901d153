#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Railing : public Object
{
    SODWICK_CONTROL_CLASS(Railing, Object)
public:
    explicit Railing(const ObjectHandle& handle) : Object(handle) {}
};
