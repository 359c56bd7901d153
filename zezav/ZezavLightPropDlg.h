#pragma once

// The panel of photo lights: "Spotlight width" only means something for a spotlight.
#include "zezav/ZezavAccessoryPropDlg.h"

class ZezavLightPropDlg : public ZezavAccessoryPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 681 : 682; }
    void Refresh() override;
};
