#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class CadObject : public Object
{
    SODWICK_CONTROL_CLASS(CadObject, Object)
public:
    explicit CadObject(const ObjectHandle& handle) : Object(handle)
    {
        m_passMask = 0x403;
    }
};
