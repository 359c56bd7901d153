#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A plan rectangle. Everything but its class and the defaults its tool takes is the plan shape's.
class CadRect : public CadShape
{
    SODWICK_CONTROL_CLASS(CadRect, CadShape)
public:
    explicit CadRect(const ObjectHandle& handle) : CadShape(handle) {}
    CadRect() : CadRect(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
