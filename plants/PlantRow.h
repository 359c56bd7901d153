#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class PlantRow : public Object
{
    SODWICK_CONTROL_CLASS(PlantRow, Object)
public:
    explicit PlantRow(const ObjectHandle& handle) : Object(handle) {}
};
