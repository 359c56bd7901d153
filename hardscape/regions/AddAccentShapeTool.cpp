#include "hardscape/regions/AddAccentShapeTool.h"

#include "core/Mat4.h"
#include "document/DocumentServices.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentShapePropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolServices.h"

#include <cwchar>

namespace {
constexpr int kShapeCurveTypeRow = 42;
constexpr int kShapeDropOnSurfaces = 3;
} // namespace

int AddAccentShapeTool::GetClassId() const { return AccentShape::kClassId; }

const PropList* AddAccentShapeTool::GetDefaults() const
{
    AccentShape::InitDefaultProps();
    return &AccentShape::DefaultProps();
}

void AddAccentShapeTool::OpenDefaultsPanel()
{
    const auto show = GetDocumentServices().showPropertyPanel;
    if (!show)
        return;
    auto panel = std::make_unique<AccentShapePropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), AccentShape::kClassId, AccentPropDlg::kMaterialBase,
                           -1, AccentPropDlg::kToggleRow, AccentPropDlg::kCurveTypeRow, -1);
    show(std::move(panel));
}

int AddAccentShapeTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kShapeCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kShapeCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

void AddAccentShapeTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kShapeDropOnSurfaces, 0.0f);
}

void AddAccentShapeTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 3)
        return;
    auto* accent = static_cast<AccentShape*>(ToolCreateObject(AccentShape::kClassId));
    if (accent)
        accent->InitFromPoints(points, pointValues);
    ClearPoints();
    if (accent)
        AddObject(accent, kCommandId);
}
