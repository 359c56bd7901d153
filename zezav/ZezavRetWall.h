#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavRetWall : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavRetWall, ZezavObject)
public:
    explicit ZezavRetWall(const ObjectHandle& handle) : ZezavObject(handle) {}
};
