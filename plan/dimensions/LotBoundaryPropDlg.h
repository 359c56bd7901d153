#pragma once

#include "ui/ShapePropDlg.h"

// The lot boundary panel: the label rows take input only while "Show text in Plan view" is on.
class LotBoundaryPropDlg : public ShapePropDlg
{
public:
    void Refresh() override;
    int HelpTopic() const override { return IsDefaults() ? 834 : 836; }
};
