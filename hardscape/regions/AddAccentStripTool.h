#pragma once

// Draws an accent strip's path point by point; a right click finishes it open, a click on the
// first point closed.
#include "tools/AddShapeTool.h"

class AddAccentStripTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 32;
    static constexpr int kCommandId = 1577;
    static constexpr int kCursorEntry = 127;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddAccentStripTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
};
