#pragma once

// Draws a panel fence point by point on the ground; a right click finishes it, a click on the
// first point closes it (the line then returns to its start).
#include "tools/AddShapeTool.h"

class AddPanelFenceTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 24;
    static constexpr int kCommandId = 1598;
    static constexpr int kCursorEntry = 21;
    static constexpr uint32_t kCursorPickMask = 0x20000;

    AddPanelFenceTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    int GetPointValue() const override { return 0; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;
};
