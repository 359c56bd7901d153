#pragma once

#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Path : public Region
{
    SODWICK_CONTROL_CLASS(Path, Region)
public:
    explicit Path(const ObjectHandle& handle) : Region(handle) {}
};
