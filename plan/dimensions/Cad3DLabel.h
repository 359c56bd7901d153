#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Cad3DLabel : public CadObject
{
    SODWICK_CONTROL_CLASS(Cad3DLabel, CadObject)
public:
    explicit Cad3DLabel(const ObjectHandle& handle) : CadObject(handle) {}
};
