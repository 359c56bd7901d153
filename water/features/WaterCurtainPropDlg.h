#pragma once

#include "ui/ShapePropDlg.h"

// The curtain panel: Spacing only while no selected curtain falls as a sheet, the light's rows
// only while every selected light can come on, the heights only while there are points to set.
class WaterCurtainPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const;
};
