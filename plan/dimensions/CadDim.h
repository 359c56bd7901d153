#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadDim : public CadObject
{
    SODWICK_CONTROL_CLASS(CadDim, CadObject)
public:
    explicit CadDim(const ObjectHandle& handle) : CadObject(handle) {}
};
