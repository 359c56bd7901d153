/*
 * Fits the general click-to-place tool to the plant legend; the overrides give it class, defaults,
 * panel and preview, and the placing stays with PlanPlaceTool.
 */
#pragma once

// Places the plant legend with a click.
#include "plan/objects/PlanPlaceTool.h"

class AddCadPlantLegendTool : public PlanPlaceTool
{
public:
    static constexpr int kToolIndex = 116;
    static constexpr int kCommandId = 1593;

    AddCadPlantLegendTool() : PlanPlaceTool(kToolIndex, kCommandId, 0, true) {}

    void UpdatePreview(const Vec3& point) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
};
