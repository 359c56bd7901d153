#pragma once

// Draws a sprinkler line point by point: a right click after two points or more finishes it;
// the line is open however the drawing ends.
#include "tools/AddShapeTool.h"

class AddSprinklerLineTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 61;
    // The drawing cursor of the cursor table (the arrow while it has none).
    static constexpr int kCursorEntry = 39;
    AddSprinklerLineTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return CommandId(); }
    int CommandId() const { return 1535; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override { return Defaults(); }
    const PropList* Defaults() const;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { UpdateCursor(); }
    void UpdateCursor() { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override { return DefaultPointType(); }
    int DefaultPointType() const;
    void FinishOutline(bool closed) override { FinishShape(closed); }
    // A loaded or pasted outline takes the panel's values, as a drawn one does.
    void TakeOutline(Object& object, const Shape& shape, int value) override;
    void FinishShape(bool closed);
};
