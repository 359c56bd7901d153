#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class PoolAccessory : public Accessory
{
    SODWICK_CONTROL_CLASS(PoolAccessory, Accessory)
public:
    explicit PoolAccessory(const ObjectHandle& handle) : Accessory(handle) {}
};
