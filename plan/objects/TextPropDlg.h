#pragma once

#include "ui/PropDlg.h"

// The 3D text's panel: help topic 828 for the tool's defaults, 829 for a selection.
class TextPropDlg : public PropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? 828 : 829; }
};
