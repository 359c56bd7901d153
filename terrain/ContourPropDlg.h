#pragma once

#include "ui/ShapePropDlg.h"

// The contour line panel: the terrace rows show only with a terrace, the label rows take input
// only with a label.
class ContourPropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 19;
    static constexpr int kCurveTypeRow = 21;

    void Refresh() override;
    int HelpTopic() const override { return IsDefaults() ? 810 : 811; }
};
