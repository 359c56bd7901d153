/*
 * Decides which rows of the label's panel can be edited, from the selection, the active tool and
 * the values in the rows. A refresh lets the base panel set its controls first and then overrides
 * them row by row. Pressing the edit-view control swaps the document between two tools, and a
 * later refresh reads the tool back to settle the rows.
 */
#include "plan/dimensions/Cad3DLabelPropDlg.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <cwchar>

namespace {
constexpr int kEditViewTool = 80, kMoveTool = 5;
}

bool Cad3DLabelPropDlg::CameraPointAlone() const
{
    if (IsDefaults() || !HasSelection() || !EditPointsMode())
        return false;
    const std::vector<Object*> shown = Selection();
    if (shown.size() != 1 || !shown[0]->IsKindOf(Cad3DLabel::kClassId))
        return false;
    const auto* label = static_cast<const Cad3DLabel*>(shown[0]);
    std::vector<std::pair<Object*, int>> points;
    GetSelectedPoints(points);
    if (points.size() != 1 || points[0].first != shown[0] || label->shape.curves.empty() ||
        label->shape.curves[0]->points.empty())
        return false;
    // The camera point is the last point of the first curve: with four points there, index 3
    // passes and 0 to 2 do not.
    const int id = points[0].second;
    return SubObjectId::Slot(id) == 0 && SubObjectId::Curve(id) == 0 &&
           SubObjectId::Point(id) == int(label->shape.curves[0]->points.size()) - 1;
}

void Cad3DLabelPropDlg::Refresh()
{
    const bool editView = CameraPointAlone() && TheDocumentHost().CurrentTool() == kEditViewTool;
    ShapePropDlg::Refresh();
    EnableControls(CameraPointAlone(), Cad3DLabel::kEditViewRow, Cad3DLabel::kEditViewRow);
    if (editView) {
        EnableControls(false, Cad3DLabel::kToggleRow, Cad3DLabel::kToggleRow);
        EnableControls(false, Cad3DLabel::kCurveTypeRow, Cad3DLabel::kCurveTypeRow);
    }
    for (int id : {13, 14, 16, 17, 21, 26})
        EnableControls(!editView, id, id);
    EnableControls(!editView, 31, 37);
    const PropList* rows = Rows();
    const Prop* style = rows ? rows->Find(14) : nullptr;
    // Text without a leading number reads as 0, so row 15 is disabled then, just as when row 14 is
    // missing.
    const bool arrow = style && std::wcstol(style->value.c_str(), nullptr, 10) != 0;
    EnableControls(!editView && arrow, 15, 15);
    const Prop* dof = rows ? rows->Find(22) : nullptr;
    const bool blur = dof && std::wcstol(dof->value.c_str(), nullptr, 10) > 0;
    EnableControls(blur, 23, 25);
}

void Cad3DLabelPropDlg::OnControlChanged(int childId)
{
    if (childId == Cad3DLabel::kEditViewRow && !IsDefaults()) {
        // The tool is read before point editing is switched on, so the choice rests on the state
        // in which the control was pressed.
        const bool on = TheDocumentHost().CurrentTool() == kEditViewTool;
        SetEditPointsMode(true);
        if (on)
            TheDocumentHost().SetTool(kMoveTool, 1);
        else
            TheDocumentHost().SetTool(kEditViewTool, 0);
    }
    ShapePropDlg::OnControlChanged(childId);
}
