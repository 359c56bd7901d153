#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class StripLight : public Object
{
    SODWICK_CONTROL_CLASS(StripLight, Object)
public:
    explicit StripLight(const ObjectHandle& handle) : Object(handle)
    {
        m_passMask = 0x23B;
    }
};
