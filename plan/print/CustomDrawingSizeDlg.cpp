/*
 * Sets up the shared size dialog with two fields in paper units, three decimals each and held from
 * 4 to 200; the base class does the formatting, reading and clamping.
 */
#include "plan/print/CustomDrawingSizeDlg.h"

CustomDrawingSizeDlg::CustomDrawingSizeDlg(Wnd* parent, float width, float height)
    : CustomSizeDlg(380, 200, L"Custom Drawing Size",
                    L"Set the size of the drawing area. The drawing area is like a virtual piece of paper. It can "
                    L"be larger or smaller than the actual paper you use for printing.",
                    {kWidthEdit, L"Width:", 2, 3, 4, 200, false}, {kHeightEdit, L"Height:", 2, 3, 4, 200, false},
                    width, height)
{
    (void)parent;
}
