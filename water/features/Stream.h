#pragma once

#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Stream : public Region
{
    SODWICK_CONTROL_CLASS(Stream, Region)
public:
    explicit Stream(const ObjectHandle& handle) : Region(handle) {}
};
