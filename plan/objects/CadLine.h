#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A straight plan line; open, so it has no fill until it is closed. Everything but its class and the defaults its tool takes is the plan shape's.
class CadLine : public CadShape
{
    SODWICK_CONTROL_CLASS(CadLine, CadShape)
public:
    explicit CadLine(const ObjectHandle& handle) : CadShape(handle) {}
    CadLine() : CadLine(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
