#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavAccessory.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavDesign : public ZezavAccessory
{
    SODWICK_CONTROL_CLASS(ZezavDesign, ZezavAccessory)
public:
    explicit ZezavDesign(const ObjectHandle& handle) : ZezavAccessory(handle) {}
};
