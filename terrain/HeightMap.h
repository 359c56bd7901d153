#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class HeightMap : public Object
{
    SODWICK_CONTROL_CLASS(HeightMap, Object)
public:
    explicit HeightMap(const ObjectHandle& handle) : Object(handle) {}
};
