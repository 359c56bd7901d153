#include "zezav/AddZezavRegionTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavRegion.h"
#include "zezav/ZezavRegionPropDlg.h"

#include <cmath>
#include <cwchar>

namespace {
float RowNumber(const PropList& table, int id)
{
    if (!table.Find(id))
        return 0.0f;
    const double v = std::wcstod(table.ValueOf(id).c_str(), nullptr);
    return std::isfinite(v) ? float(v) : 0.0f;
}

bool RowFlag(const PropList& table, int id)
{
    return table.Find(id) && std::wcstol(table.ValueOf(id).c_str(), nullptr, 10) > 0;
}
} // namespace

int AddZezavRegionTool::GetClassId() const { return ZezavRegion::kClassId; }

const PropList* AddZezavRegionTool::GetDefaults() const
{
    ZezavRegion::InitDefaultProps();
    return &ZezavRegion::DefaultProps();
}

void AddZezavRegionTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavRegionPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId(), -1, -1, ZezavShape::kEditPointsRow,
                           ZezavShape::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

int AddZezavRegionTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kCurveTypeRow) ? int(std::wcstol(defaults.ValueOf(kCurveTypeRow).c_str(), nullptr, 10)) : 0;
}

void AddZezavRegionTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

void AddZezavRegionTool::FinishOutline(bool /*closed*/)
{
    // Two points enclose nothing: a region needs an area to cover.
    if (points.size() < 3)
        return;
    std::vector<Vec3> outline = points;
    for (Vec3& p : outline)
        p.y = 0.0f;
    const std::vector<int> types = pointValues;
    ClearPoints();
    auto* region = static_cast<ZezavRegion*>(TheToolHost().CreateObject(ZezavRegion::kClassId));
    if (!region)
        return;
    const PropList& d = *GetDefaults();
    region->SetupRegion(outline, types, d.Find(13) ? d.ValueOf(13) : std::wstring(), RowFlag(d, 16), RowFlag(d, 17),
                        RowNumber(d, ZezavRegion::kPerspRow), RowNumber(d, ZezavRegion::kSizeRow),
                        RowNumber(d, ZezavRegion::kAngleRow), RowNumber(d, 15));
    AddObject(region, kCommandId);
}
