#include "zezav/ZezavShapePropDlg.h"

void ZezavShapePropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The second pass sees the rows the first one showed or hid.
    Refresh();
    Refresh();
}

void ZezavShapePropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
