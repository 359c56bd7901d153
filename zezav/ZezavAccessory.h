#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavAccessory : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavAccessory, ZezavObject)
public:
    explicit ZezavAccessory(const ObjectHandle& handle) : ZezavObject(handle) {}
};
