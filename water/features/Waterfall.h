#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Waterfall : public Accessory
{
    SODWICK_CONTROL_CLASS(Waterfall, Accessory)
public:
    explicit Waterfall(const ObjectHandle& handle) : Accessory(handle) {}
};
