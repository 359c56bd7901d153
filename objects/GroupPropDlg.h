#pragma once

#include "ui/PropDlg.h"

// The property panel of a group: its Ungroup button asks the main window to ungroup the
// selection; it has nothing else to change.
class GroupPropDlg : public PropDlg
{
public:
    static constexpr int kUngroupCommand = 1012;

    int HelpTopic() const override { return 624; }
    void OnControlChanged(int childId) override;
};
