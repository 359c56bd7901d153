#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavRegion : public ZezavShape
{
    SODWICK_CONTROL_CLASS(ZezavRegion, ZezavShape)
public:
    explicit ZezavRegion(const ObjectHandle& handle) : ZezavShape(handle) {}
};
