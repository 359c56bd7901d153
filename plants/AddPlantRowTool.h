#pragma once

// Draws the line of a new plant row, closed only when the user closes it at its first point.
#include "plants/AddPlantFillTool.h"

class AddPlantRowTool : public AddPlantOutlineTool
{
public:
    static constexpr int kToolIndex = 45;
    static constexpr int kCommandId = 1565;

    AddPlantRowTool();
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    int GetHelpTopicId() const override { return 695; }
    // Held once by the family's base; this class answers to the same name.
    using AddShapeTool::CreateFromPoints;

protected:
    Object* Create(bool closed) override;
};
