#pragma once

// "Custom Drawing Size": the drawing area's width and height in paper units, 4 to 200 inches.
#include "plan/print/CustomSizeDlg.h"

class CustomDrawingSizeDlg : public CustomSizeDlg
{
public:
    enum : int
    {
        kDialogId = 4363,
        kWidthEdit = 3330,
        kHeightEdit = 3138,
    };
    // Inches, as laid on the page. `first` is the width text, `second` the height text.
    CustomDrawingSizeDlg(Wnd* parent, float width, float height);

    void OnKillFocusWidth() { KillFocus(0); }
    void OnKillFocusHeight() { KillFocus(1); }
};
