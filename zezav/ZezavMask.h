#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavMask : public ZezavShape
{
    SODWICK_CONTROL_CLASS(ZezavMask, ZezavShape)
public:
    explicit ZezavMask(const ObjectHandle& handle) : ZezavShape(handle) {}
};
