#pragma once

#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Lathe : public GeomObj
{
    SODWICK_CONTROL_CLASS(Lathe, GeomObj)
public:
    explicit Lathe(const ObjectHandle& handle) : GeomObj(handle) {}
    void Rebuild() override { PlaceOnGround(); }
    std::wstring Describe(int& nameId) const override
    {
        nameId = 0;
        return GetDetailText();
    }
    Vec3 GetScale() const override { return {1, 1, 1}; }
    // A full, closed or capped sweep arrives with the lathe's settings; open, it may be clipped.
    bool IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const override
    {
        return operation == SolidBooleanOp::Clip && !secondOperand;
    }
};
