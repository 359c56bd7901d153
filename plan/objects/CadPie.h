#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadShape.h"

class PropList;

// A plan arc closed through its centre. Everything but its class and the defaults its tool takes is the plan shape's.
class CadPie : public CadShape
{
    SODWICK_CONTROL_CLASS(CadPie, CadShape)
public:
    explicit CadPie(const ObjectHandle& handle) : CadShape(handle) {}
    CadPie() : CadPie(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();
};
