#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavPicture : public ZezavShape
{
    SODWICK_CONTROL_CLASS(ZezavPicture, ZezavShape)
public:
    explicit ZezavPicture(const ObjectHandle& handle) : ZezavShape(handle) {}
};
