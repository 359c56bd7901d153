#pragma once

// Draws a photo mask's outline point by point on the photo plane; a right click or a click on
// the first point finishes it, closed either way.
#include "tools/AddShapeTool.h"

class AddZezavMaskTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 133;
    static constexpr int kCommandId = 1553;
    static constexpr int kCurveTypeRow = 20;

    AddZezavMaskTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    // The photo plane: no object surface is asked for.
    uint32_t GetPickFlags() const override { return 0; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts,
                    const std::vector<int>& values) override;
    // Three points or more make the mask; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;
};
