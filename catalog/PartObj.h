#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class PartObj : public Accessory
{
    SODWICK_CONTROL_CLASS(PartObj, Accessory)
public:
    explicit PartObj(const ObjectHandle& handle) : Accessory(handle) {}
};
