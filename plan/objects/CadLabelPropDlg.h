#pragma once

#include "ui/ShapePropDlg.h"

// The callout label panel: the arrow size means nothing while the arrow style is "None".
class CadLabelPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? 733 : 734; }
};
