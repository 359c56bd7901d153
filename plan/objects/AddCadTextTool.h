#pragma once

// Places a plan text with a click and asks for its text.
#include "plan/objects/PlanPlaceTool.h"

class AddCadTextTool : public PlanPlaceTool
{
public:
    static constexpr int kToolIndex = 114;
    static constexpr int kCommandId = 1590;

    AddCadTextTool() : PlanPlaceTool(kToolIndex, kCommandId, 0, true) {}

    bool TakeText(Object& object) override;
    void UpdatePreview(const Vec3& point) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

protected:
    // A text tool of another table place that adds its texts under the plan text's command.
    explicit AddCadTextTool(int index) : PlanPlaceTool(index, kCommandId, 0, true) {}
    // The rows the preview is set up from.
    virtual const PropList& PlacementDefaults() const { return *GetDefaults(); }
};
