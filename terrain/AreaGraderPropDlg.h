#pragma once

#include "ui/ShapePropDlg.h"

// The area grader panel: a shape panel that follows every change it makes at once.
class AreaGraderPropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 19;
    static constexpr int kCurveTypeRow = 21;

    void Create(Wnd* frame) override
    {
        ShapePropDlg::Create(frame);
        Refresh();
    }
    void OnControlChanged(int childId) override
    {
        ShapePropDlg::OnControlChanged(childId);
        Refresh();
    }
    int HelpTopic() const override { return IsDefaults() ? 806 : 807; }
};
