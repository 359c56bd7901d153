#pragma once

#include "hardscape/roads/Sidewalk.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Curb : public Sidewalk
{
    SODWICK_CONTROL_CLASS(Curb, Sidewalk)
public:
    explicit Curb(const ObjectHandle& handle) : Sidewalk(handle) {}
};
