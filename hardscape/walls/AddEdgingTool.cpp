/*
 * Supplies the edging's part of a tool that draws an outline point by point. Each point takes its
 * type from the class defaults, and BuildShape turns the points into an open shape. FinishOutline
 * has MakeObject build the edging from the collected points and then passes it to AddObject.
 */
#include "hardscape/walls/AddEdgingTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/Edging.h"
#include "hardscape/walls/EdgingPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kEdgingCurveTypeRow = 41;
constexpr int kEdgingOnGround = 2;
constexpr int kEdgingCursorEntry = 37;
} // namespace

int AddEdgingTool::GetClassId() const { return Edging::kClassId; }

const PropList* AddEdgingTool::GetDefaults() const
{
    Edging::InitDefaultProps();
    return &Edging::DefaultProps();
}

void AddEdgingTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(EdgingPropDlg::ForDefaults()); }

void AddEdgingTool::RestoreCursor() { ShowCursor(kEdgingCursorEntry); }

// A missing row gives 0, and so does text that is not a number.
int AddEdgingTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(kEdgingCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kEdgingCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

void AddEdgingTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kEdgingOnGround, 0.0f);
}

Object* AddEdgingTool::MakeObject(bool closed) const
{
    auto* edging = static_cast<Edging*>(TheToolHost().CreateObject(Edging::kClassId));
    if (edging)
        edging->InitFromPoints(points, pointValues, closed);
    return edging;
}

void AddEdgingTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    // MakeObject reads the points, so they are cleared only afterwards. They are cleared even when
    // no object was made, and the next outline starts empty.
    Object* edging = MakeObject(closed);
    ClearPoints();
    if (edging)
        AddObject(edging, kCommandId);
}
