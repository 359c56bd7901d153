#pragma once

// Draws a contour line point by point: a right click after two points or more finishes it open,
// a click on the first point after three closes it.
#include "terrain/SculptorPanels.h"
#include "tools/AddShapeTool.h"

class AddContourTool : public AddShapeTool
{
public:
    AddContourTool() : AddShapeTool(69) {}

    int GetPromptId() const override { return 1566; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override { ShowSculptorDefaultsPanel(GetClassId()); }
    void RestoreCursor() override { ShowCursor(33); }
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;

    // A new contour through the drawn points with the class defaults, null when none is made.
    Object* MakeObject(bool closed) const;
};
