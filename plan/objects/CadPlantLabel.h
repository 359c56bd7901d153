#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadPlantLabel : public CadObject
{
    SODWICK_CONTROL_CLASS(CadPlantLabel, CadObject)
public:
    explicit CadPlantLabel(const ObjectHandle& handle) : CadObject(handle) {}
};
