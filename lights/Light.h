#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Light : public Accessory
{
    SODWICK_CONTROL_CLASS(Light, Accessory)
public:
    explicit Light(const ObjectHandle& handle) : Accessory(handle) {}
};
