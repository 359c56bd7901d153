/*
 * Picks the help topic: 609 for class defaults, 610 otherwise.
 */
#pragma once

#include "hardscape/regions/AccentPropDlg.h"

class AccentShapePropDlg : public AccentPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 609 : 610; }
};
