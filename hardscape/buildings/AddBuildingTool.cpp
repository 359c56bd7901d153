/*
 * Collects the clicked outline points as an open preview shape and turns them into a Building.
 * BuildShape serves the preview only: Finish hands the raw points to the building, which makes its
 * own walls from them.
 */
#include "hardscape/buildings/AddBuildingTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/BuildingPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

int AddBuildingTool::GetClassId() const { return Building::kClassId; }

const PropList* AddBuildingTool::GetDefaults() const
{
    Building::InitDefaultProps();
    return &Building::DefaultProps();
}

void AddBuildingTool::OpenDefaultsPanel()
{
    Building::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<BuildingPropDlg>(&Building::DefaultProps()));
}

void AddBuildingTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    // The outline lies on the ground while it is drawn, whatever the clicked heights.
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(2, 0.0f);
}

void AddBuildingTool::Finish()
{
    // Too few points leave the outline as it is, so drawing can go on.
    if (points.size() < 3)
        return;
    auto* building = dynamic_cast<Building*>(TheToolHost().CreateObject(Building::kClassId));
    if (!building) {
        ClearPoints();
        return;
    }
    // The points are read here, so they are cleared only afterwards. A failed creation clears them
    // as well and ends the outline.
    building->InitFromPoints(points);
    AddObject(building, kCommandId);
    ClearPoints();
}
