#include "tools/AddLotBoundaryTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LotBoundary.h"
#include "plan/dimensions/LotBoundaryPropDlg.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cwchar>

int AddLotBoundaryTool::GetClassId() const { return LotBoundary::kClassId; }

const PropList* AddLotBoundaryTool::GetDefaults() const
{
    LotBoundary::InitDefaultProps();
    return &LotBoundary::DefaultProps();
}

void AddLotBoundaryTool::OpenDefaultsPanel()
{
    LotBoundary::InitDefaultProps();
    auto panel = std::make_unique<LotBoundaryPropDlg>();
    panel->InitForDefaults(&LotBoundary::DefaultProps(), LotBoundary::kClassId, -1, -1, LotBoundary::kToggleRow,
                           LotBoundary::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddLotBoundaryTool::GetPickFlags() const { return kGroundPickMask; }

int AddLotBoundaryTool::GetPointValue() const
{
    const Prop* row = GetDefaults()->Find(LotBoundary::kCurveTypeRow);
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddLotBoundaryTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 1.0f);
}

void AddLotBoundaryTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Object* boundary = MakeObject(closed);
    ClearPoints();
    if (boundary)
        AddObject(boundary, GetPromptId());
}

Object* AddLotBoundaryTool::MakeObject(bool closed) const
{
    auto* boundary = static_cast<LotBoundary*>(TheToolHost().CreateObject(LotBoundary::kClassId));
    if (boundary)
        boundary->InitFromDrawing(points, pointValues, closed);
    return boundary;
}
