#pragma once

// Hangs a house light on a wall as the door and window tools hang theirs: a preview of the
// class's defaults on the wall under the cursor (or the nearest wall of a visible house over the
// ground), added by a click as one undo step.
#include "hardscape/buildings/AddWallObjectTool.h"

class AddBuildingLightTool : public AddWallObjectTool
{
public:
    static constexpr int kToolIndex = 20;
    static constexpr int kPromptId = 1503;

    AddBuildingLightTool() : AddWallObjectTool(kToolIndex) {}

    int GetPromptId() const override { return CommandId(); }
    int CommandId() const { return kPromptId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    // The light takes the defaults again, then hangs on the wall under the cursor.
    void MovePreview(int x, int y) override;

public:
    // Held once by the family's base; this class answers to the same name.
    using CreateTool::Defaults;
};
