#pragma once

// Places a plan symbol at its natural size with a click.
#include "plan/objects/PlanPlaceTool.h"

class AddCadSymbolTool : public PlanPlaceTool
{
public:
    static constexpr int kToolIndex = 118;
    static constexpr int kCommandId = 1587;

    AddCadSymbolTool() : PlanPlaceTool(kToolIndex, kCommandId, 0, true) {}

    void UpdatePreview(const Vec3& point) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
};
