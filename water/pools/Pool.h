#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Pool : public Object
{
    SODWICK_CONTROL_CLASS(Pool, Object)
public:
    explicit Pool(const ObjectHandle& handle) : Object(handle)
    {
        m_state |= Object::StateDirtiesAccents | Object::StateModelsStandOn;
    }
};
