#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class StringLight : public Object
{
    SODWICK_CONTROL_CLASS(StringLight, Object)
public:
    explicit StringLight(const ObjectHandle& handle) : Object(handle)
    {
        m_passMask = 0x23B;
    }
};
