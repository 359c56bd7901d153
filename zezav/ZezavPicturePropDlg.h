#pragma once

#include "zezav/ZezavShapePropDlg.h"

// The photo picture's panel, on the Add tool's defaults or on the selection.
class ZezavPicturePropDlg : public ZezavShapePropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 687 : 688; }
};
