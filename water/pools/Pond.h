#pragma once

#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Pond : public Region
{
    SODWICK_CONTROL_CLASS(Pond, Region)
public:
    explicit Pond(const ObjectHandle& handle) : Region(handle) {}
};
