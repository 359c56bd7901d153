#pragma once

// Draws a stone edging's path point by point on the ground; a right click finishes it, a click
// on the first point closes it.
#include "tools/AddShapeTool.h"

class AddStoneEdgingTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 37;
    static constexpr int kCommandId = 1609;
    static constexpr uint32_t kCursorPickMask = 0x20000;

    AddStoneEdgingTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;
};
