#pragma once

#include "ui/ShapePropDlg.h"

// The panel of accents: the border's width and colour take input only while the accent has a
// border.
class AccentPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;
    static constexpr int kToggleRow = 40;
    static constexpr int kCurveTypeRow = 42;

    void Refresh() override;
};
