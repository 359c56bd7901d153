#pragma once

// Draws an area grader's outline point by point on the ground: a right click or a click on the
// first point closes it.
#include "terrain/SculptorPanels.h"
#include "tools/AddShapeTool.h"

class AddAreaGraderTool : public AddShapeTool
{
public:
    AddAreaGraderTool() : AddShapeTool(67) {}

    int GetPromptId() const override { return 1501; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override { ShowSculptorDefaultsPanel(GetClassId()); }
    void RestoreCursor() override { ShowCursor(50); }
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    // Makes the grader from three points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;

    // A new grader over the drawn points, null when the program makes none.
    Object* MakeObject() const;
};
