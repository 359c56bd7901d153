#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Patio : public Object
{
    SODWICK_CONTROL_CLASS(Patio, Object)
public:
    explicit Patio(const ObjectHandle& handle) : Object(handle) {}
};
