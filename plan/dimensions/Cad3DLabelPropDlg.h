#pragma once

#include "ui/ShapePropDlg.h"

// The 3D view label panel: "Edit View" hands the label's camera point to the view-editing tool
// while that point alone is selected; the rows the tool owns rest meanwhile.
class Cad3DLabelPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? 735 : 736; }

    // The camera point of the one label shown is the only selected point.
    bool CameraPointAlone() const;
};
