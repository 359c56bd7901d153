#pragma once

// Draws a plan rectangle with rounded corners from two corners; the radius is the defaults'
// "Radius", never more than half the shorter side.
#include "plan/objects/AddCadRectTool.h"

class AddCadRoundRectTool : public AddCadRectTool
{
public:
    AddCadRoundRectTool() : AddCadRectTool(111, 1584, 721) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void DrawOutline(Shape& shape, const std::vector<Vec3>& pts) override;

    // The outline of the box of the two corners; keeps the radius it used.
    std::vector<CurvePoint> MakeOutline(const Vec3& first, const Vec3& second);

    float usedRadius = 0.0f;
};
