#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A plan circle. Everything but its class and the defaults its tool takes is the plan shape's.
class CadCircle : public CadShape
{
    SODWICK_CONTROL_CLASS(CadCircle, CadShape)
public:
    explicit CadCircle(const ObjectHandle& handle) : CadShape(handle) {}
    CadCircle() : CadCircle(kNoHandle) {}

    // No hover text, as for every kind of plan shape: the plain shape's answer tells them apart.
    using CadShape::GetHoverInfo;

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
