#pragma once

// The window's property panel: the panel of every wall object, with the window's help topics.
#include "hardscape/buildings/WallObjectPropDlg.h"

class WindowPropDlg : public WallObjectPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 583 : 584; }
};
