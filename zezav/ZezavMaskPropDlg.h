#pragma once

#include "core/Edition.h"

#include "zezav/ZezavShapePropDlg.h"

// The photo mask's panel, on the Add tool's defaults or on the selection.
class ZezavMaskPropDlg : public ZezavShapePropDlg
{
public:
    int HelpTopic() const override { return TheEdition().maskHelpTopics[IsDefaults() ? 0 : 1]; }
};
