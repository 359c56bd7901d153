#include "hardscape/regions/AddAccentStripTool.h"

#include "core/Mat4.h"
#include "document/DocumentServices.h"
#include "hardscape/regions/AccentStrip.h"
#include "hardscape/regions/AccentStripPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolServices.h"

#include <cwchar>

namespace {
constexpr int kStripCurveTypeRow = 42;
constexpr int kStripDropOnSurfaces = 3;
} // namespace

int AddAccentStripTool::GetClassId() const { return AccentStrip::kClassId; }

const PropList* AddAccentStripTool::GetDefaults() const
{
    AccentStrip::InitDefaultProps();
    return &AccentStrip::DefaultProps();
}

void AddAccentStripTool::OpenDefaultsPanel()
{
    const auto show = GetDocumentServices().showPropertyPanel;
    if (!show)
        return;
    auto panel = std::make_unique<AccentStripPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), AccentStrip::kClassId, AccentPropDlg::kMaterialBase,
                           -1, AccentPropDlg::kToggleRow, AccentPropDlg::kCurveTypeRow, -1);
    show(std::move(panel));
}

int AddAccentStripTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kStripCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kStripCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

void AddAccentStripTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kStripDropOnSurfaces, 0.0f);
}

void AddAccentStripTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    auto* strip = static_cast<AccentStrip*>(ToolCreateObject(AccentStrip::kClassId));
    if (strip)
        strip->InitFromPoints(points, pointValues, closed);
    ClearPoints();
    if (strip)
        AddObject(strip, kCommandId);
}
