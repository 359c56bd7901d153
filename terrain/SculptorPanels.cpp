/*
 * Chooses the property panel for a terrain class, sets it up over that class's default rows and
 * hands it to the document host. Four classes share one template; the height map has its own
 * branch.
 */
#include "terrain/SculptorPanels.h"

#include "document/DocumentHost.h"
#include "terrain/AreaGrader.h"
#include "terrain/AreaGraderPropDlg.h"
#include "terrain/Contour.h"
#include "terrain/ContourPropDlg.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightGridPropDlg.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightMapPropDlg.h"
#include "terrain/Slope.h"
#include "terrain/SlopePropDlg.h"

#include <memory>

namespace {
// Panel and Class must belong together, since the row numbers passed in are those of the panel.
// The panel gets a pointer to the class table, not a table of its own.
template <class Panel, class Class>
std::unique_ptr<PropDlg> ShapePanel(int toggle, int curveType, int curveCommands)
{
    // The table is filled before the panel is given its address.
    Class::InitDefaultProps();
    auto panel = std::make_unique<Panel>();
    panel->InitForDefaults(&Class::DefaultProps(), Class::kClassId, -1, -1, toggle, curveType, curveCommands);
    return panel;
}

std::unique_ptr<PropDlg> DefaultsPanel(int classId)
{
    if (classId == Contour::kClassId)
        return ShapePanel<ContourPropDlg, Contour>(ContourPropDlg::kToggleRow, ContourPropDlg::kCurveTypeRow, -1);
    if (classId == AreaGrader::kClassId)
        return ShapePanel<AreaGraderPropDlg, AreaGrader>(AreaGraderPropDlg::kToggleRow,
                                                         AreaGraderPropDlg::kCurveTypeRow, -1);
    if (classId == Slope::kClassId)
        return ShapePanel<SlopePropDlg, Slope>(SlopePropDlg::kToggleRow, -1, SlopePropDlg::kCurveCommandsRow);
    if (classId == HeightGrid::kClassId)
        return ShapePanel<HeightGridPropDlg, HeightGrid>(HeightGridPropDlg::kToggleRow, -1, -1);
    // The height map's panel takes no shape rows, so it cannot go through ShapePanel.
    if (classId == HeightMap::kClassId) {
        HeightMap::InitDefaultProps();
        auto panel = std::make_unique<HeightMapPropDlg>();
        panel->InitForDefaults(&HeightMap::DefaultProps(), HeightMap::kClassId);
        return panel;
    }
    return nullptr;
}
} // namespace

void ShowSculptorDefaultsPanel(int classId)
{
    // An unknown class gives a null pointer, and the panel on show is left alone.
    if (std::unique_ptr<PropDlg> panel = DefaultsPanel(classId))
        TheDocumentHost().ShowPropertyPanel(std::move(panel));
}
