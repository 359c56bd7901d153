/*
 * Collects clicked ground points into a patio outline, with the patio defaults supplying the type
 * for a new point. Finishing creates the object, fills it from the points and hands it to the base
 * tool.
 */
#include "hardscape/regions/AddPatioTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kPatioCurveTypeRow = 40;
} // namespace

int AddPatioTool::GetClassId() const { return Patio::kClassId; }

void AddPatioTool::OpenDefaultsPanel()
{
    Patio::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<PatioPropDlg>(&Patio::DefaultProps()));
}

const PropList* AddPatioTool::GetDefaults() const
{
    // The table must be filled before its address is handed out; GetPointValue relies on this.
    Patio::InitDefaultProps();
    return &Patio::DefaultProps();
}

int AddPatioTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    // A missing row, or text without a leading number, gives type 0.
    return defaults.Find(kPatioCurveTypeRow) ? int(std::wcstol(defaults.ValueOf(kPatioCurveTypeRow).c_str(), nullptr, 10)) : 0;
}

void AddPatioTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 0.0f);
}

void AddPatioTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 3)
        return;
    auto* patio = static_cast<Patio*>(TheToolHost().CreateObject(Patio::kClassId));
    if (patio)
        patio->InitFromPoints(points, pointValues);
    // Cleared after InitFromPoints has read the points, and also when no patio was created.
    ClearPoints();
    if (patio)
        AddObject(patio, kCommandId);
}
