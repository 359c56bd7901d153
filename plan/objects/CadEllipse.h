#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadEllipse : public CadShape
{
    SODWICK_CONTROL_CLASS(CadEllipse, CadShape)
public:
    explicit CadEllipse(const ObjectHandle& handle) : CadShape(handle) {}
};
