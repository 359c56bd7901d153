#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavEdging : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavEdging, ZezavObject)
public:
    explicit ZezavEdging(const ObjectHandle& handle) : ZezavObject(handle) {}
};
