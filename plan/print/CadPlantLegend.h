#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadPlantLegend : public CadObject
{
    SODWICK_CONTROL_CLASS(CadPlantLegend, CadObject)
public:
    explicit CadPlantLegend(const ObjectHandle& handle) : CadObject(handle) {}
};
