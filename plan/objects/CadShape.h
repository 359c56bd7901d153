#pragma once

#include "objects/ControlClass.h"
#include "objects/OutlineHolder.h"
#include "plan/objects/CadObject.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until then: its outline.
class CadShape : public OutlineWithRows<CadObject>
{
    SODWICK_CONTROL_CLASS(CadShape, CadObject)
public:
    explicit CadShape(const ObjectHandle& handle) : OutlineWithRows<CadObject>(handle) {}
};
