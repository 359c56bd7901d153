#pragma once

// Tool 26: draws a railing point by point on the design; a right click ends it open, a click
// near the first point after three or more ends it closed.
#include "tools/AddShapeTool.h"

class AddRailingTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 26;
    static constexpr int kCommandId = 1604;
    static constexpr uint32_t kCursorPickMask = 0x40000;
    static constexpr int kDrawingCursor = 21;

    AddRailingTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return CommandId(); }
    // The prompt's string, which is also the add command's.
    int CommandId() const { return kCommandId; }
    using AddShapeTool::ClassId;
    using AddShapeTool::Defaults;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override { ShowCursor(kDrawingCursor); }
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;

    // The railing the drawn points make, null with fewer than 2 points.
    Object* CreateObject(bool closed) const;
};
