/*
 * Runs the property panel of patio stairs, both for the defaults and for selected stairs, and
 * opens or closes dependent rows according to three check boxes.
 */
#include "hardscape/regions/PatioStairsPropDlg.h"

#include "hardscape/regions/PatioStairs.h"

namespace {
constexpr int kAutoTotalRiseRow = 42;
constexpr int kTotalRiseRow = 43;
constexpr int kTreadDefaultRow = 50;
constexpr int kFirstTreadRow = 51;
constexpr int kLastTreadRow = 59;
constexpr int kRiserDefaultRow = 61;
constexpr int kFirstRiserRow = 62;
constexpr int kLastRiserRow = 70;
constexpr int kUnticked = 1;
} // namespace

PatioStairsPropDlg::PatioStairsPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, PatioStairs::kClassId, kMaterialBase, -1, kEditPointsRow, kCurveTypeRow, -1);
}

PatioStairsPropDlg::PatioStairsPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, kMaterialBase, -1, kEditPointsRow, kCurveTypeRow, -1);
}

void PatioStairsPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // The base class refreshes first, so these states are the last ones set; the total rise is a
    // single row and stands as both first and last.
    EnableIfChecked(kAutoTotalRiseRow, kTotalRiseRow, kTotalRiseRow, kUnticked);
    EnableIfChecked(kTreadDefaultRow, kFirstTreadRow, kLastTreadRow, kUnticked);
    EnableIfChecked(kRiserDefaultRow, kFirstRiserRow, kLastRiserRow, kUnticked);
}
