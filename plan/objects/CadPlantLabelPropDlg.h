#pragma once

#include "ui/ShapePropDlg.h"

// The plant label panel: the arrow size means nothing while the arrow style is "None".
class CadPlantLabelPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? 737 : 738; }
};
