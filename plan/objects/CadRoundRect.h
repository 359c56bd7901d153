#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadRoundRect : public CadShape
{
    SODWICK_CONTROL_CLASS(CadRoundRect, CadShape)
public:
    explicit CadRoundRect(const ObjectHandle& handle) : CadShape(handle) {}
};
