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
        const Services& services = GetServices();
        const bool editPoints = services.editPointsMode && services.editPointsMode();
        std::vector<std::pair<Object*, int>> points;
        if (editPoints && services.selectedPoints)
            services.selectedPoints(points);
        enable = !editPoints || !points.empty();
    }
    height->Enable(enable);
}
