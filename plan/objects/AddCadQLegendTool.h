/*
 * Fits the general click-to-place tool to the product legend; the overrides give it class,
 * defaults, panel and preview, and the placing stays with PlanPlaceTool.
 */
#pragma once

// Places the product legend with a click.
#include "plan/objects/PlanPlaceTool.h"

class AddCadQLegendTool : public PlanPlaceTool
{
public:
    static constexpr int kToolIndex = 47;
    static constexpr int kCommandId = 1594;

    AddCadQLegendTool() : PlanPlaceTool(kToolIndex, kCommandId, 0, true) {}

    void UpdatePreview(const Vec3& point) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
};
