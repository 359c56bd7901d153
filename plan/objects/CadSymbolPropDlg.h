#pragma once

#include "ui/PropDlg.h"

// The symbol panel: "Break Symbol" is offered only while the selection holds a symbol made of
// objects, and posts that command to the main window.
class CadSymbolPropDlg : public PropDlg
{
public:
    void Refresh() override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return IsDefaults() ? 725 : 726; }
};
