#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadRadialDim : public CadObject
{
    SODWICK_CONTROL_CLASS(CadRadialDim, CadObject)
public:
    explicit CadRadialDim(const ObjectHandle& handle) : CadObject(handle) {}
};
