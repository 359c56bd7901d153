#pragma once

// The door's property panel: the panel of every wall object, with the door's help topics.
#include "hardscape/buildings/WallObjectPropDlg.h"

class DoorPropDlg : public WallObjectPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 581 : 582; }
};
