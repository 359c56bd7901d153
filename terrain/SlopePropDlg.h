#pragma once

#include "ui/ShapePropDlg.h"

// The slope panel: the shape panel with the slope's own help.
class SlopePropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 14;
    static constexpr int kCurveCommandsRow = 15;

    int HelpTopic() const override { return IsDefaults() ? 800 : 801; }
};
