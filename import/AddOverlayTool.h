#pragma once

// Lays a new overlay on the ground where the user clicks, sized and turned by the class
// defaults; with Ctrl held the tool stays for the next one.
#include "tools/CreateTool.h"

class AddOverlayTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 92;
    static constexpr int kCommandId = 1519;

    AddOverlayTool() : CreateTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    bool OnLButtonDown(int x, int y) override;

    // Places a new overlay centred on the ground point as one undoable step.
    void PlaceAt(const Vec3& point);
};
