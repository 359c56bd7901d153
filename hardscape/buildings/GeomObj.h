#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/kernels/SolidBooleanOp.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class GeomObj : public Object
{
    SODWICK_CONTROL_CLASS(GeomObj, Object)
public:
    explicit GeomObj(const ObjectHandle& handle) : Object(handle) {}

    // Whether the object may take part in a solid boolean: only closed solids, or an open one as
    // the first operand of a clip where its subclass allows.
    virtual bool IsSolidOperand(SolidBooleanOp /*op*/, bool /*isFirst*/) const { return false; }
};
