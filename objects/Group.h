#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Group : public Object
{
    SODWICK_CONTROL_CLASS(Group, Object)
public:
    explicit Group(const ObjectHandle& handle) : Object(handle) {}
};
