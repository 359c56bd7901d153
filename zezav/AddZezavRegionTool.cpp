/*
 * Turns clicked points into a photo region filled with the default picture. The defaults serve
 * twice: they give each point its curve type while drawing, and FinishOutline reads the picture,
 * flips, perspective, size, angle and row 15 from them when the region is made. Editing the
 * defaults panel between clicks therefore affects the region being drawn.
 */
#include "zezav/AddZezavRegionTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavRegion.h"
#include "zezav/ZezavRegionPropDlg.h"
#include "zezav/ZezavToolRows.h"

int AddZezavRegionTool::GetClassId() const
{
    return ZezavRegion::kClassId;
}

const PropList* AddZezavRegionTool::GetDefaults() const
{
    ZezavRegion::InitDefaultProps();
    return &ZezavRegion::DefaultProps();
}

void AddZezavRegionTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavRegionPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId(), -1, -1,
                           ZezavShape::kEditPointsRow, ZezavShape::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

int AddZezavRegionTool::GetPointValue() const
{
    return ZezavToolRows::Integer(GetDefaults(), kCurveTypeRow);
}

void AddZezavRegionTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts,
                                    const std::vector<int>& values)
{
    ZezavToolRows::BuildOutline(shape, pts, values);
}

void AddZezavRegionTool::FinishOutline(bool /*closed*/)
{
    // Two points enclose nothing: a region needs an area to cover.
    if (points.size() < 3)
        return;
    const std::vector<Vec3> outline = ZezavToolRows::OnPhotoPlane(points);
    const std::vector<int> types = pointValues;
    // The outline and types are already copied, so the tool can be emptied here. This happens
    // before the region is created, and a failed creation leaves no points behind.
    ClearPoints();
    auto* region = static_cast<ZezavRegion*>(TheToolHost().CreateObject(ZezavRegion::kClassId));
    if (!region)
        return;
    using namespace ZezavToolRows;
    const PropList* d = GetDefaults();
    // The region takes its values from the table as it stands now, not as it was at the first
    // click.
    region->SetupRegion(outline, types, Text(d, 13), Flag(d, 16), Flag(d, 17),
                        Number(d, ZezavRegion::kPerspRow), Number(d, ZezavRegion::kSizeRow),
                        Number(d, ZezavRegion::kAngleRow), Number(d, 15));
    AddObject(region, kCommandId);
}
