#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Region : public Object
{
    SODWICK_CONTROL_CLASS(Region, Object)
public:
    explicit Region(const ObjectHandle& handle) : Object(handle)
    {
        m_state |= Object::StateNeverSnow;
    }
};
