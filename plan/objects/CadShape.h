#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class CadShape : public CadObject
{
    SODWICK_CONTROL_CLASS(CadShape, CadObject)
public:
    explicit CadShape(const ObjectHandle& handle) : CadObject(handle) {}
};
