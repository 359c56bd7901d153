#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadArc : public CadShape
{
    SODWICK_CONTROL_CLASS(CadArc, CadShape)
public:
    explicit CadArc(const ObjectHandle& handle) : CadShape(handle) {}
};
