#pragma once

#include "zezav/ZezavShapePropDlg.h"

// The photo plant's panel: its "Create Custom Plant..." button opens the plant creation wizard
// and is offered only for exactly one selected plant.
class ZezavPlantPropDlg : public ZezavShapePropDlg
{
public:
    static constexpr int kCustomPlantRow = 29;
    static constexpr int kPlantWizardCommand = 1066;

    int HelpTopic() const override { return IsDefaults() ? 689 : 692; }
    void OnControlChanged(int childId) override;
    void Refresh() override;

private:
    bool m_refreshing = false;
};
