#pragma once

// Draws a straight plan line of two clicks; the points keep their heights.
#include "plan/objects/AddCadShapeTool.h"

class AddCadLineTool : public AddCadShapeTool
{
public:
    AddCadLineTool() : AddCadShapeTool(104, 1579, 715) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void PointAdded() override { FinishOutline(false); }
    void FinishOutline(bool closed) override;
};
