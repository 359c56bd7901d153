#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A plan ellipse. Everything but its class and the defaults its tool takes is the plan shape's.
class CadEllipse : public CadShape
{
    SODWICK_CONTROL_CLASS(CadEllipse, CadShape)
public:
    explicit CadEllipse(const ObjectHandle& handle) : CadShape(handle) {}
    CadEllipse() : CadEllipse(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
