#pragma once

#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class BoxObj : public GeomObj
{
    SODWICK_CONTROL_CLASS(BoxObj, GeomObj)
public:
    explicit BoxObj(const ObjectHandle& handle) : GeomObj(handle) {}
    bool IsSolidOperand(SolidBooleanOp, bool) const override { return true; }
};
