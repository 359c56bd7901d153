#pragma once

// Draws a house outline point by point on the ground: a right click, a double click or a click
// on the first point finishes it, and three points or more make a house with the class
// defaults and a hip roof on every wall.
#include "tools/AddShapeTool.h"

class AddBuildingTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 17;
    static constexpr int kCommandId = 1502;
    static constexpr uint32_t kPointPickMask = 0x20000;

    AddBuildingTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override { return 0; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // The house is the same whether the outline was closed on its first point or not.
    void FinishOutline(bool /*closed*/) override { Finish(); }
    void Finish();
};
