#include "hardscape/walls/AddRetWallTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/RetWall.h"
#include "hardscape/walls/RetWallPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kRetWallCurveTypeRow = 31;
constexpr int kRetWallOnGround = 1;
} // namespace

int AddRetWallTool::GetClassId() const { return RetWall::kClassId; }

const PropList* AddRetWallTool::GetDefaults() const
{
    RetWall::InitDefaultProps();
    return &RetWall::DefaultProps();
}

void AddRetWallTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(RetWallPropDlg::ForDefaults()); }

int AddRetWallTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kRetWallCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kRetWallCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

void AddRetWallTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kRetWallOnGround, 0.0f);
}

Object* AddRetWallTool::MakeObject(bool closed) const
{
    auto* wall = static_cast<RetWall*>(TheToolHost().CreateObject(RetWall::kClassId));
    if (wall)
        wall->ApplyClassDefaults(points, pointValues, closed);
    return wall;
}

void AddRetWallTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Object* wall = MakeObject(closed);
    ClearPoints();
    if (wall)
        AddObject(wall, kCommandId);
}
