#pragma once

// "Custom Print Scale": a paper length (left, "on paper equals:") and the design length it
// stands for ("in design"). A bare number on the paper side is centimetres or inches.
#include "plan/print/CustomSizeDlg.h"

class CustomPrintScaleDlg : public CustomSizeDlg
{
public:
    enum : int
    {
        kDialogId = 4362,
        kDesignEdit = 3349,
        kPaperEdit = 3194,
    };
    // Lengths in inches. `first` is the design text, `second` the paper text.
    CustomPrintScaleDlg(Wnd* parent, float designLength, float paperLength);

    void OnKillFocusDesign() { KillFocus(0); }
    void OnKillFocusPaper() { KillFocus(1); }
};
