#include "plan/dimensions/LotBoundaryPropDlg.h"

#include "plan/dimensions/LotBoundary.h"

void LotBoundaryPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // Checked (0) enables rows 23..28; unchecked or mixed greys them.
    EnableIfChecked(LotBoundary::kShowTextRow, 23, 28, 0);
}
