#pragma once

#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Window : public WallObject
{
    SODWICK_CONTROL_CLASS(Window, WallObject)
public:
    explicit Window(const ObjectHandle& handle) : WallObject(handle) {}
};
