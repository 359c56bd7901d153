/*
 * Turns the clicked points into a railing object. The preview outline and the finished object take
 * their curve type from the same class defaults, and FinishOutline creates the object, empties the
 * point list and hands the object over under the add command.
 */
#include "hardscape/decks/AddRailingTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/decks/Railing.h"
#include "hardscape/decks/RailingPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kDropOnSurfaces = 3;
constexpr int kCurveTypeRow = 21;
} // namespace

int AddRailingTool::GetClassId() const { return Railing::kClassId; }

const PropList* AddRailingTool::GetDefaults() const
{
    Railing::InitDefaultProps();
    return &Railing::DefaultProps();
}

int AddRailingTool::GetPointValue() const
{
    const PropList* defaults = GetDefaults();
    if (!defaults || !defaults->Find(kCurveTypeRow))
        return 0;
    return int(std::wcstol(defaults->ValueOf(kCurveTypeRow).c_str(), nullptr, 10));
}

void AddRailingTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kDropOnSurfaces, 0.0f);
}

Object* AddRailingTool::CreateObject(bool closed) const
{
    if (points.size() < 2)
        return nullptr;
    auto* railing = static_cast<Railing*>(TheToolHost().CreateObject(Railing::kClassId));
    if (!railing)
        return nullptr;
    std::vector<int> types = pointValues;
    // Points without a stored type get the default curve type, so 4 points with 3 types gain a
    // fourth.
    types.resize(points.size(), GetPointValue());
    railing->CreateFromPoints(points, types, closed);
    return railing;
}

void AddRailingTool::FinishOutline(bool closed)
{
    // Too few points return before ClearPoints, so the drawing goes on with them kept.
    if (points.size() < 2)
        return;
    Object* railing = CreateObject(closed);
    ClearPoints();
    if (railing)
        AddObject(railing, kCommandId);
}

void AddRailingTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(RailingPropDlg::ForDefaults());
}
