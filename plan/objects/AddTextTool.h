#pragma once

// Places a 3D text on the surfaces that take placed objects and asks for its text.
#include "plan/objects/PlanPlaceTool.h"

class AddTextTool : public PlanPlaceTool
{
public:
    static constexpr int kToolIndex = 93;
    static constexpr int kCommandId = 1537;

    AddTextTool() : PlanPlaceTool(kToolIndex, kCommandId, 0x40000, true) {}

    bool TakeText(Object& object) override;
    void UpdatePreview(const Vec3& point) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
};
