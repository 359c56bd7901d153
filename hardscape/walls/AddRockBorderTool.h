#pragma once

// Draws a rock border point by point on the ground; a right click finishes it, a click on the
// first point closes it.
#include "tools/AddShapeTool.h"

class AddRockBorderTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 41;
    static constexpr int kCommandId = 1531;
    static constexpr int kCursorEntry = 41;
    static constexpr uint32_t kCursorPickMask = 0x20000;

    AddRockBorderTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    // The class defaults' curve type.
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;
};
