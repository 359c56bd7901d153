#pragma once

// Draws a lot boundary point by point on the ground: a right click after two points or more
// finishes it open, a click on the first point after three closes it.
#include "tools/AddShapeTool.h"

class AddLotBoundaryTool : public AddShapeTool
{
public:
    AddLotBoundaryTool() : AddShapeTool(99) {}

    int GetPromptId() const override { return 1518; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;

    // A new boundary through the drawn points with the class defaults, null when none is made.
    Object* MakeObject(bool closed) const;
};
