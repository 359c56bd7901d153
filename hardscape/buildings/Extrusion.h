#pragma once

#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Extrusion : public GeomObj
{
    SODWICK_CONTROL_CLASS(Extrusion, GeomObj)
public:
    explicit Extrusion(const ObjectHandle& handle) : GeomObj(handle) {}
    void Rebuild() override { PlaceOnGround(); }
    std::wstring Describe(int& nameId) const override
    {
        nameId = 0;
        return GetDetailText();
    }
    Vec3 GetScale() const override { return {1, 1, 1}; }
    // Without its outline and caps an extrusion is no closed solid.
    bool IsBooleanSolid(SolidBooleanOp, bool) const override { return false; }
};
