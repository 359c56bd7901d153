#pragma once

#include "ui/ShapePropDlg.h"

// The 3D dimension's panel: the shape rows without material parts.
class DimensionPropDlg : public ShapePropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 830 : 831; }
};
