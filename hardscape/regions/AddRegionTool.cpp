/*
 * Collects clicked ground points into a region outline, taking the type for a new point from the
 * region defaults. FinishOutline creates the region through CreateObject, clears the points and
 * hands the object to the base tool.
 */
#include "hardscape/regions/AddRegionTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/regions/Region.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kCurveTypeRow = 41;
constexpr int kDropOnGround = 1;
} // namespace

int AddRegionTool::GetClassId() const { return Region::kClassId; }

void AddRegionTool::OpenDefaultsPanel()
{
    Region::BuildPropertyTable();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<RegionPropDlg>(&Region::DefaultProps(), Region::kClassId));
}

const PropList* AddRegionTool::GetDefaults() const
{
    // The table is filled before its address is handed out, since GetPointValue and CreateObject
    // read it at once.
    Region::BuildPropertyTable();
    return &Region::DefaultProps();
}

int AddRegionTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kCurveTypeRow) ? int(std::wcstol(defaults.ValueOf(kCurveTypeRow).c_str(), nullptr, 10)) : 0;
}

void AddRegionTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kDropOnGround, 0.0f);
}

void AddRegionTool::FinishOutline(bool closed)
{
    (void)closed;
    // Two points enclose no area, so nothing is created.
    if (points.size() < 3)
        return;
    // CreateObject reads the drawn points, so it must run before ClearPoints. The points go even
    // when it returns null.
    Object* region = CreateObject();
    ClearPoints();
    if (region)
        AddObject(region, kCommandId);
}

Object* AddRegionTool::CreateObject() const
{
    auto* region = static_cast<Region*>(TheToolHost().CreateObject(Region::kClassId));
    if (region)
        region->InitFromOutline(points, pointValues, GetDefaults());
    return region;
}
