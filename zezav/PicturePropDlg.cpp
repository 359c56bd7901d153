/*
 * Refreshes the panel's rows straight after the base class has created it.
 */
#include "zezav/PicturePropDlg.h"

void PicturePropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}
