#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// An open plan arc. Everything but its class and the defaults its tool takes is the plan shape's.
class CadArc : public CadShape
{
    SODWICK_CONTROL_CLASS(CadArc, CadShape)
public:
    explicit CadArc(const ObjectHandle& handle) : CadShape(handle) {}
    CadArc() : CadArc(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
