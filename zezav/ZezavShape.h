#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class ZezavShape : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavShape, ZezavObject)
public:
    explicit ZezavShape(const ObjectHandle& handle) : ZezavObject(handle) {}
};
