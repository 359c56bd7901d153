#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Terrain : public Object
{
    SODWICK_CONTROL_CLASS(Terrain, Object)
public:
    explicit Terrain(const ObjectHandle& handle) : Object(handle)
    {
        m_state |= Object::StateSingleInstance | Object::StateDirtiesAccents;
    }

    bool IsTerrain() const override { return true; }
};
