#pragma once

// Places curb ramps: a preview ramp stays on the host under the cursor (a road, a sidewalk or a
// curb) or on the nearest visible one, and a click adds it. The tool refuses to start while no
// host is visible.
#include "tools/CreateTool.h"

class CurbRamp;
class PropList;

class AddCurbRampTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 84;
    static constexpr int kCommandId = 1568;

    AddCurbRampTool() : CreateTool(kToolIndex) {}
    ~AddCurbRampTool() override;

    bool Activate() override;
    void Deactivate() override;
    void Cancel() override;
    void RestoreCursor() override { SetCursor(); }
    int GetPromptId() const override { return kCommandId; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

    void SetCursor();
    void UpdatePreview(int x, int y);
    void PlacePreviewAtCursor(int x, int y);
    void RemovePreview();

    CurbRamp* Preview = nullptr;
};
