#pragma once

#include "ui/PropDlg.h"

// The embedded document's panel: help topic 743 for the tool's defaults, 744 for a selection.
// No program here opens embedded documents, so "Open..." stays disabled.
class CadOlePropDlg : public PropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 743 : 744; }
    void Refresh() override;
};
