#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class ZezavObject : public Object
{
    SODWICK_CONTROL_CLASS(ZezavObject, Object)
public:
    explicit ZezavObject(const ObjectHandle& handle) : Object(handle) {}
};
