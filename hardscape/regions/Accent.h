#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class Accent : public Object
{
    SODWICK_CONTROL_CLASS(Accent, Object)
public:
    explicit Accent(const ObjectHandle& handle) : Object(handle) {}
};
