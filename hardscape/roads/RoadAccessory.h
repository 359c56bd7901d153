#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class RoadAccessory : public Accessory
{
    SODWICK_CONTROL_CLASS(RoadAccessory, Accessory)
public:
    explicit RoadAccessory(const ObjectHandle& handle) : Accessory(handle) {}
};
