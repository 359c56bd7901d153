#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadLabel : public CadObject
{
    SODWICK_CONTROL_CLASS(CadLabel, CadObject)
public:
    explicit CadLabel(const ObjectHandle& handle) : CadObject(handle) {}
};
