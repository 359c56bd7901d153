#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadCurve : public CadShape
{
    SODWICK_CONTROL_CLASS(CadCurve, CadShape)
public:
    explicit CadCurve(const ObjectHandle& handle) : CadShape(handle) {}
};
