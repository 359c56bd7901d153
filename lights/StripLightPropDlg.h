#pragma once

#include "ui/ShapePropDlg.h"

// The strip light panel: the effect's speed and offset only while every selected strip has an
// effect, the point rows only while there are points to set.
class StripLightPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 1485 : 1486; }
};
