#pragma once

// Adds a photo plant with a click on the photograph.
#include "zezav/AddZezavPictureTool.h"

class AddZezavPlantTool : public AddZezavPictureTool
{
public:
    static constexpr int kToolIndex = 130;
    static constexpr int kCommandId = 1551;

    AddZezavPlantTool() : AddZezavPictureTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
};
