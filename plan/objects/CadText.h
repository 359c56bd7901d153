#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadText : public CadObject
{
    SODWICK_CONTROL_CLASS(CadText, CadObject)
public:
    explicit CadText(const ObjectHandle& handle) : CadObject(handle) {}
};
