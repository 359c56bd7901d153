#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class RoadStripe : public Object
{
    SODWICK_CONTROL_CLASS(RoadStripe, Object)
public:
    explicit RoadStripe(const ObjectHandle& handle) : Object(handle) {}
};
