#pragma once

#include "zezav/ZezavShapePropDlg.h"

// The photo region's panel, on the Add tool's defaults or on the selection.
class ZezavRegionPropDlg : public ZezavShapePropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 671 : 672; }
};
