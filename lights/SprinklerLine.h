#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class SprinklerLine : public Object
{
    SODWICK_CONTROL_CLASS(SprinklerLine, Object)
public:
    explicit SprinklerLine(const ObjectHandle& handle) : Object(handle) {}
};
