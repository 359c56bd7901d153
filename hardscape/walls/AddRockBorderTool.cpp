#include "hardscape/walls/AddRockBorderTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/RockBorder.h"
#include "hardscape/walls/RockBorderPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kDropOnGround = 2;  // terrain and objects
} // namespace

int AddRockBorderTool::GetClassId() const { return RockBorder::kClassId; }

const PropList* AddRockBorderTool::GetDefaults() const
{
    RockBorder::InitDefaultProps();
    return &RockBorder::DefaultProps();
}

int AddRockBorderTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    const int row = RockBorderPropDlg::kCurveTypeRow;
    return defaults.Find(row) ? int(std::wcstol(defaults.ValueOf(row).c_str(), nullptr, 10)) : 0;
}

void AddRockBorderTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kDropOnGround, 0.0f);
}

void AddRockBorderTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    auto* border = static_cast<RockBorder*>(TheToolHost().CreateObject(RockBorder::kClassId));
    if (border)
        border->InitFromPoints(points, pointValues, closed);
    ClearPoints();
    if (border)
        AddObject(border, kCommandId);
}

void AddRockBorderTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(RockBorderPropDlg::ForDefaults());
}
