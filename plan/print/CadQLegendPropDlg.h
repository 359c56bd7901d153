#pragma once

#include "ui/PropDlg.h"

// The product legend's panel: the image scale follows "Add image"; the export acts on one legend.
class CadQLegendPropDlg : public PropDlg
{
public:
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? 1825 : 1826; }
    void Create(Wnd* frame) override;
    void Refresh() override;
    void OnControlChanged(int controlId) override;
};
