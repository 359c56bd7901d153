#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Character : public Object
{
    SODWICK_CONTROL_CLASS(Character, Object)
public:
    explicit Character(const ObjectHandle& handle) : Object(handle)
    {
        m_passMask = 1;
    }
};
