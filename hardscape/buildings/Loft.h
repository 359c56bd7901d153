#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/kernels/SolidBooleanOp.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Loft : public Object
{
    SODWICK_CONTROL_CLASS(Loft, Object)
public:
    explicit Loft(const ObjectHandle& handle) : Object(handle) {}
    // A closed profile and path (or caps) arrive with the loft's settings; open, it may be
    // clipped as the first operand.
    bool IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const
    {
        return operation == SolidBooleanOp::Clip && !secondOperand;
    }
};
