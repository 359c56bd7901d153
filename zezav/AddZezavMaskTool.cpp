/*
 * Turns clicked points into a photo mask. The defaults give each new point its curve type,
 * BuildOutline makes the shape from the points so far, and FinishOutline creates the mask once
 * three points exist. Whether the outline was closed makes no difference here, so both ways of
 * finishing give the same mask.
 */
#include "zezav/AddZezavMaskTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavMask.h"
#include "zezav/ZezavMaskPropDlg.h"
#include "zezav/ZezavToolRows.h"

int AddZezavMaskTool::GetClassId() const
{
    return ZezavMask::kClassId;
}

const PropList* AddZezavMaskTool::GetDefaults() const
{
    ZezavMask::InitDefaultProps();
    return &ZezavMask::DefaultProps();
}

void AddZezavMaskTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavMaskPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId(), -1, -1,
                           ZezavShape::kEditPointsRow, ZezavShape::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

int AddZezavMaskTool::GetPointValue() const
{
    return ZezavToolRows::Integer(GetDefaults(), kCurveTypeRow);
}

void AddZezavMaskTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts,
                                  const std::vector<int>& values)
{
    ZezavToolRows::BuildOutline(shape, pts, values);
}

void AddZezavMaskTool::FinishOutline(bool /*closed*/)
{
    // Two points enclose nothing: a mask needs an area to keep in front.
    if (points.size() < 3)
        return;
    const std::vector<Vec3> outline = ZezavToolRows::OnPhotoPlane(points);
    auto* mask = static_cast<ZezavMask*>(TheToolHost().CreateObject(ZezavMask::kClassId));
    // The types are copied before ClearPoints, as the outline was. The points are cleared even
    // when no mask could be created, so a failed attempt does not leave them for the next outline.
    const std::vector<int> types = pointValues;
    ClearPoints();
    if (!mask)
        return;
    mask->SetupMask(outline, types);
    AddObject(mask, kCommandId);
}
