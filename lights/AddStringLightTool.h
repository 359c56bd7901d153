#pragma once

// Draws a string light point by point: a right click after two points or more finishes it open,
// a click on the first point closes it.
#include "tools/AddShapeTool.h"

class AddStringLightTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 96;
    // The string light's drawing cursor of the cursor table (the arrow while it has none).
    static constexpr int kCursorEntry = 39;
    AddStringLightTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return CommandId(); }
    int CommandId() const { return 1607; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override { return Defaults(); }
    const PropList* Defaults() const;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { SetCursor(); }
    void SetCursor() { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override { return DefaultPointType(); }
    int DefaultPointType() const;
    void FinishOutline(bool closed) override { Finish(closed); }
    // A loaded or pasted outline takes the panel's values, as a drawn one does.
    void TakeOutline(Object& object, const Shape& shape, int value) override;
    void Finish(bool closed);
};
