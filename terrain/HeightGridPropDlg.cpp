/*
 * Switches the height row after the base class refresh: off for class defaults, and off while
 * points are edited with none selected.
 */
#include "terrain/HeightGridPropDlg.h"

#include "ui/UIControl.h"

#include <utility>
#include <vector>

void HeightGridPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    UIControl* height = FindControl(kHeightRow);
    if (!height)
        return;
    bool enable = false;
    if (!IsDefaults()) {
        const bool editPoints = EditPointsMode();
        std::vector<std::pair<Object*, int>> points;
        if (editPoints)
            GetSelectedPoints(points);
        enable = !editPoints || !points.empty();
    }
    height->Enable(enable);
}
