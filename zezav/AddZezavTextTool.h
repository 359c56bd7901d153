#pragma once

// Writes a photo text with a click: the plan text tool, activated as it is for plan texts,
// placing a photo text set up from the photo text's defaults and opening their panel.
#include "plan/objects/AddCadTextTool.h"

class AddZezavTextTool final : public AddCadTextTool
{
public:
    static constexpr int kToolIndex = 128;
    static constexpr int kPromptId = 1554;

    AddZezavTextTool() : AddCadTextTool(kToolIndex) {}

    int GetPromptId() const override { return kPromptId; }
    void OpenDefaultsPanel() override;
    int PreviewClassId() const override;

protected:
    const PropList& PlacementDefaults() const override;
};
