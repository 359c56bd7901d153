#pragma once

#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Ramp : public GeomObj
{
    SODWICK_CONTROL_CLASS(Ramp, GeomObj)
public:
    explicit Ramp(const ObjectHandle& handle) : GeomObj(handle) {}
    bool IsSolidOperand(SolidBooleanOp, bool) const override { return true; }
};
