#pragma once

#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Lathe : public GeomObj
{
    SODWICK_CONTROL_CLASS(Lathe, GeomObj)
public:
    explicit Lathe(const ObjectHandle& handle) : GeomObj(handle) {}
    // A full, closed or capped sweep arrives with the lathe's settings; open, it may be clipped.
    bool IsSolidOperand(SolidBooleanOp op, bool isFirst) const override
    {
        return op == SolidBooleanOp::Clip && isFirst;
    }
};
