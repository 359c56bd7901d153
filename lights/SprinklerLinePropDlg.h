#pragma once

#include "ui/ShapePropDlg.h"

// The sprinkler line panel: the shape panel with the line's own help pages.
class SprinklerLinePropDlg : public ShapePropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 848 : 849; }
};
