#pragma once

#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Door : public WallObject
{
    SODWICK_CONTROL_CLASS(Door, WallObject)
public:
    explicit Door(const ObjectHandle& handle) : WallObject(handle) {}
};
