#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A plan rectangle with rounded corners; the radius is its tool's, not kept by the shape. Everything but its class and the defaults its tool takes is the plan shape's.
class CadRoundRect : public CadShape
{
    SODWICK_CONTROL_CLASS(CadRoundRect, CadShape)
public:
    explicit CadRoundRect(const ObjectHandle& handle) : CadShape(handle) {}
    CadRoundRect() : CadRoundRect(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
