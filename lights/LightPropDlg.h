#pragma once

// The panel of landscape lights: the accessory rows with the light rows between the placement
// rows and the "Advanced" group; the light rows go away while every selected light is dark.
#include "catalog/AccessoryPropDlg.h"

class LightPropDlg : public AccessoryPropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 681 : 682; }
    void Refresh() override;
    void OnControlChanged(int id) override;
    // Whether the light rows were shown at the last refresh.
    bool LightRowsShown() const { return m_lightRows; }

private:
    bool m_lightRows = true;
};
