#pragma once

#include "ui/PropDlg.h"

// The plant legend's panel: the column rows act on the one legend selected, follow its current
// column and its Enabled box, and its buttons move columns and export the table.
class CadPlantLegendPropDlg : public PropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 739 : 740; }
    void Create(Wnd* frame) override;
    void Refresh() override;
    void OnControlChanged(int controlId) override;
};
