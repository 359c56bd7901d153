/*
 * Sets up the shared size dialog for a pair of lengths, with design held from 1 to 36000 inches
 * and paper from 0.01 to 96.
 */
#include "plan/print/CustomPrintScaleDlg.h"

CustomPrintScaleDlg::CustomPrintScaleDlg(Wnd* parent, float designLength, float paperLength)
    : CustomSizeDlg(380, 200, L"Custom Print Scale",
                    L"The print scale determines how your design is scaled from real-world coordinates (feet or "
                    L"meters) to the printed page (inches or mm).",
                    {kDesignEdit, L"in design", 1, 3, 1, 36000, false},
                    {kPaperEdit, L"on paper equals:", 2, 3, 0.01f, 96, true}, designLength, paperLength)
{
    (void)parent;
}
