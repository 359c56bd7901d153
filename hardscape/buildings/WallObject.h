#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class WallObject : public Object
{
    SODWICK_CONTROL_CLASS(WallObject, Object)
public:
    explicit WallObject(const ObjectHandle& handle) : Object(handle) {}

    // A door, window or wall light exists only in its building's wall.
    bool IsValid() const override { return HasHost(); }
};
