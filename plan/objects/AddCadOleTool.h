#pragma once

// Would place an embedded document made by another program; no program here makes one, so
// the tool never starts (no panel, the selection untouched) and the previous tool stays current.
#include "plan/objects/PlanPlaceTool.h"

class AddCadOleTool : public PlanPlaceTool
{
public:
    static constexpr int kToolIndex = 120;
    static constexpr int kCommandId = 1592;

    AddCadOleTool() : PlanPlaceTool(kToolIndex, kCommandId, 0, false) {}

    bool Activate() override;
    void UpdatePreview(const Vec3& point) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
};
