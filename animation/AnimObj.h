#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class AnimObj : public Object
{
    SODWICK_CONTROL_CLASS(AnimObj, Object)
public:
    explicit AnimObj(const ObjectHandle& handle) : Object(handle)
    {
        m_passMask = 1;
    }
};
