#pragma once

#include "ui/PropDlg.h"

// The sprinkler head panel: the plain panel with the head's own help pages.
class SprinklerHeadPropDlg : public PropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 850 : 851; }
};
