#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class RoamCam : public Object
{
    SODWICK_CONTROL_CLASS(RoamCam, Object)
public:
    explicit RoamCam(const ObjectHandle& handle) : Object(handle)
    {
        m_passMask = 1;
    }
};
