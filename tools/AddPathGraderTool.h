#pragma once

// Draws a path grader's centre line point by point on the ground; the strip of the default width
// around it shows as it grows, and a right click finishes it.
#include "tools/AddShapeTool.h"

class AddPathGraderTool : public AddShapeTool
{
public:
    AddPathGraderTool() : AddShapeTool(68) {}

    int GetPromptId() const override { return 1521; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(51); }
    uint32_t GetPickFlags() const override;
    // The preview: the strip outline around the points, draped on the ground.
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    // Makes the grader from two points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;

    // The strip width of new graders (row 15 of the class defaults).
    float GetWidth() const;
    // A new grader over the drawn centre line, null when the program makes none.
    Object* MakeObject() const;
};
