#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/Placement.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing. One whose building is gone
// stays in the design where it was, detached.
class WallObject : public Placement<Object>
{
    SODWICK_CONTROL_CLASS(WallObject, Object)
public:
    explicit WallObject(const ObjectHandle& handle) : Placement<Object>(handle) {}
};
