#pragma once

#include "ui/PropDlg.h"

// The plan text's panel: help topic 731 for the text tool's defaults, 732 for a selection.
class CadTextPropDlg : public PropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? 731 : 732; }
};
