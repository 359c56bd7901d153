#pragma once

#include "ui/ShapePropDlg.h"

// The string light panel: the effect rows follow the bulb type and effect, the colour and
// length rows the counts the selected lights share.
class StringLightPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 1483 : 1484; }
};
