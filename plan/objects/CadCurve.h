#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A plan curve, open or closed as it was drawn; new ones are not filled. Everything but its class and the defaults its tool takes is the plan shape's.
class CadCurve : public CadShape
{
    SODWICK_CONTROL_CLASS(CadCurve, CadShape)
public:
    explicit CadCurve(const ObjectHandle& handle) : CadShape(handle) {}
    CadCurve() : CadCurve(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
