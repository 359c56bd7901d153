#pragma once

// Places curb ramps: a preview ramp stays on the host under the cursor (a road, a sidewalk or a
// curb) or on the nearest visible one, and a click adds it. The tool refuses to start while no
// host is visible.
#include "tools/HostedPreviewTool.h"

class CurbRamp;
class PropList;

extern template class HostedPreviewTool<CurbRamp>;

class AddCurbRampTool : public HostedPreviewTool<CurbRamp>
{
public:
    static constexpr int kToolIndex = 84;
    static constexpr int kCommandId = 1568;

    AddCurbRampTool();
    ~AddCurbRampTool() override;

    bool Activate() override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

    void PlacePreviewAtCursor(int x, int y) override;
    // The tool's frame overlay: the hosted preview ramp's plan drawing, the wheel, the marker.
    void Draw(int pass);
    void DrawOverlay(int pass) override { Draw(pass); }

protected:
    void TakeDefaults() override;
    void DrawPreview() override;

public:
    // Held once by the family's base; this class answers to the same names.
    using HostedPreviewTool<CurbRamp>::OnLButtonDown;
    using HostedPreviewTool<CurbRamp>::OnMouseMove;
    using HostedPreviewTool<CurbRamp>::RemovePreview;
    using HostedPreviewTool<CurbRamp>::SetCursor;
    using HostedPreviewTool<CurbRamp>::Update;
    using HostedPreviewTool<CurbRamp>::UpdatePreview;
};
