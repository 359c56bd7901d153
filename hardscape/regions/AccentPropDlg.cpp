/*
 * Runs the shape panel's refresh first, then sets the two border rows by the add-border row.
 */
#include "hardscape/regions/AccentPropDlg.h"

namespace {
constexpr int kAddBorderRow = 37;
constexpr int kBorderWidthRow = 38;
constexpr int kBorderColorRow = 39;
constexpr int kTicked = 0;
} // namespace

void AccentPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    EnableIfChecked(kAddBorderRow, kBorderWidthRow, kBorderColorRow, kTicked);
}
