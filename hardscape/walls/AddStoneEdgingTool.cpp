#include "hardscape/walls/AddStoneEdgingTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/StoneEdging.h"
#include "hardscape/walls/StoneEdgingPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cwchar>

namespace {
constexpr int kDropOnGround = 2;

int RowInteger(const PropList& table, int id)
{
    return table.Find(id) ? int(std::wcstol(table.ValueOf(id).c_str(), nullptr, 10)) : 0;
}
} // namespace

int AddStoneEdgingTool::GetClassId() const { return StoneEdging::kClassId; }

const PropList* AddStoneEdgingTool::GetDefaults() const
{
    StoneEdging::InitDefaultProps();
    return &StoneEdging::DefaultProps();
}

int AddStoneEdgingTool::GetPointValue() const { return RowInteger(*GetDefaults(), StoneEdgingPropDlg::kCurveTypeRow); }

void AddStoneEdgingTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kDropOnGround, 0.0f);
}

void AddStoneEdgingTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    auto* edging = static_cast<StoneEdging*>(TheToolHost().CreateObject(StoneEdging::kClassId));
    if (edging) {
        const PropList& defaults = *GetDefaults();
        edging->Placement = std::clamp(RowInteger(defaults, 23), 0, 3);
        edging->GetShape()->SetFromPoints(kIdentityMatrix, points, pointValues, closed);
        edging->Size = {0, 0, 0};
        edging->SetModel(defaults.Find(13) ? defaults.ValueOf(13) : std::wstring());
    }
    ClearPoints();
    if (edging)
        AddObject(edging, kCommandId);
}

void AddStoneEdgingTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(StoneEdgingPropDlg::ForDefaults());
}
