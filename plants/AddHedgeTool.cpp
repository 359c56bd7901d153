#include "plants/AddHedgeTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plants/Hedge.h"
#include "plants/HedgePropDlg.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kHedgeCurveTypeRow = 41;
constexpr int kHedgeOnGround = 2;
constexpr int kHedgeCursorEntry = 37;
} // namespace

int AddHedgeTool::GetClassId() const { return Hedge::kClassId; }

const PropList* AddHedgeTool::GetDefaults() const
{
    Hedge::InitDefaultProps();
    return &Hedge::DefaultProps();
}

void AddHedgeTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(HedgePropDlg::ForDefaults()); }

void AddHedgeTool::RestoreCursor() { ShowCursor(kHedgeCursorEntry); }

int AddHedgeTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kHedgeCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kHedgeCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

void AddHedgeTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kHedgeOnGround, 0.0f);
}

Object* AddHedgeTool::MakeObject(bool closed) const
{
    auto* hedge = static_cast<Hedge*>(TheToolHost().CreateObject(Hedge::kClassId));
    if (hedge)
        hedge->InitFromPoints(points, pointValues, closed);
    return hedge;
}

void AddHedgeTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Object* hedge = MakeObject(closed);
    ClearPoints();
    if (hedge)
        AddObject(hedge, kCommandId);
}
