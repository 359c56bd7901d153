#pragma once

// Draws a guardrail point by point on the ground; a right click finishes it.
#include "tools/AddShapeTool.h"

class AddGuardrailTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 90;
    static constexpr int kCommandId = 1576;
    static constexpr uint32_t kCursorPickMask = 0x20000;

    AddGuardrailTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    // The class defaults' curve type.
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;
};
