/*
 * Keeps the property panel of a camera path in step with the selection, edit-points mode and the
 * view-edit tool. Refresh reads all three afresh, feeds the preview window, lets the base class
 * refresh, and only then shows, enables and labels its own rows. OnControlChanged switches the
 * view-edit tool on and off and sends the previous and next rows to StepViewpoint, which moves
 * both the tool and the point selection to a neighbouring viewpoint.
 */
#include "walkthrough/RoamCamPropDlg.h"

#include "core/FormatTimeSpan.h"
#include "core/WindowUtils.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "shape/SubObjectId.h"
#include "tools/EditViewTool.h"
#include "tools/ToolMgr.h"
#include "ui/UICheckbox.h"
#include "ui/UIFloat.h"
#include "ui/UIRoamCam.h"
#include "ui/UIToggle.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamCamWin.h"

#include <utility>
#include <vector>

namespace {

// The view-edit tool when it is the current tool.
EditViewTool* RoamCamPropDlgEditTool()
{
    // Null when there is no tool manager or another tool is current, so callers must test the
    // result.
    ToolMgr* tools = ToolMgr::Current();
    return tools ? dynamic_cast<EditViewTool*>(tools->CurrentTool()) : nullptr;
}

} // namespace

RoamCamPropDlg::RoamCamPropDlg() = default;

RoamCamPropDlg::RoamCamPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<RoamCamPropDlg> RoamCamPropDlg::ForDefaults()
{
    // The defaults must be set up before their property list is handed to the panel below.
    RoamCam::InitDefaultProps();
    auto panel = std::make_unique<RoamCamPropDlg>();
    panel->InitForDefaults(&RoamCam::DefaultProps(), RoamCam::kClassId, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

void RoamCamPropDlg::Refresh()
{
    const bool editViewTool = TheDocumentHost().CurrentTool() == DocumentHost::kEditViewTool;
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(kEditViewRow)))
        toggle->SetState(editViewTool ? 1 : 0);

    const std::vector<Object*> selection = Selection();
    // Stays null unless exactly one object is selected and it is a camera path; the class id check
    // is what makes the static_cast valid.
    RoamCam* path = selection.size() == 1 && selection[0] && selection[0]->ClassId() == RoamCam::kClassId
                        ? static_cast<RoamCam*>(selection[0])
                        : nullptr;
    // -1 unless a single viewpoint is selected in edit-points mode; PlaceMarker then uses the
    // preview position instead of a viewpoint.
    const int viewpoint = path ? path->CurrentViewpoint() : -1;
    auto* previewRow = dynamic_cast<UIRoamCam*>(FindControl(kPreviewRow));
    if (auto* preview = previewRow ? dynamic_cast<RoamCamWin*>(previewRow->preview.get()) : nullptr) {
        preview->cameraPath = path;
        preview->frameIndex = -1;
        if (path) {
            path->PlaceMarker(viewpoint);
            preview->frameIndex = path->FrameForViewpoint(viewpoint);
        }
        preview->Invalidate();
        previewRow->Invalidate();
    }

    const bool editPoints = EditPointsMode();
    std::vector<std::pair<Object*, int>> selectedPoints;
    if (editPoints)
        GetSelectedPoints(selectedPoints);
    const bool points = !selectedPoints.empty();
    const bool viewEditing = editPoints && path && editViewTool;
    const bool hasViewpoint = viewpoint >= 0;

    // The base refresh comes before the row changes below, so that they have the last word on what
    // is enabled.
    ShapePropDlg::Refresh();
    if (viewEditing) {
        EnableControls(false, kShapeEditRow, kShapeEditRow);
        EnableControls(false, kCurveTypeRow, kCurveTypeRow);
    } else if (auto* shapeEdit = dynamic_cast<UIToggle*>(FindControl(kShapeEditRow)); shapeEdit && shapeEdit->state >= 0) {
        // The base leaves an unchanged state alone: after editing the view the toggle acts again.
        EnableControls(true, kShapeEditRow, kShapeEditRow);
    }

    // Showing first: the caption rows are enabled only while "Add text" shows.
    bool changed = false;
    for (const auto& [first, last] : {std::pair{19, 21}, {24, 34}, {38, 48}})
        changed |= ShowControls(editPoints, first, last);
    // Rows 35 to 37 show only while the depth-of-field box is on (state 0), not when it is off or
    // mixed.
    const auto* dof = dynamic_cast<UICheckbox*>(FindControl(kDepthOfFieldRow));
    changed |= ShowControls(editPoints && dof && dof->box.state == 0, 35, 37);
    changed |= ShowControls(!editPoints && path, kPreviewSliderRow, kPreviewSliderRow);

    for (int id : {13, 14, 15, 17})
        EnableControls(!viewEditing, id, id);
    // These rows also work while the view is being edited with no point selected; the next group
    // needs selected points.
    for (int id : {19, 20, 21, 34, 35, 36, 37})
        EnableControls(points || viewEditing, id, id);
    for (int id : {28, 29, 30, 31, 32, 33, 39})
        EnableControls(points, id, id);
    EnableControls(!points, kPreviewSliderRow, kPreviewSliderRow);
    EnableControls(hasViewpoint, kEditViewRow, kEditViewRow);
    EnableControls(viewEditing, kPreviousRow, kNextRow);
    UIControl* addText = FindControl(kAddTextRow);
    const auto* addTextBox = dynamic_cast<UICheckbox*>(addText);
    // Off is state 1; on and mixed both offer the caption's rows.
    EnableControls(!viewEditing && addText && !addText->hidden && addTextBox && addTextBox->box.state != 1, 40, 48);
    if (points && FindControl(30) && FindControl(31) && FindControl(32) && FindControl(33)) {
        // A transition carries the camera from one view into the next: there is no speed to
        // keep or to gather leaving the viewpoint.
        const PropList* rows = Rows();
        const Prop* transition = rows ? rows->Find(kTransitionRow) : nullptr;
        const bool none = transition && transition->value == L"0";
        // Rows 31 and 33 open only when the transition row reads "0"; a missing row or a different
        // value leaves them disabled.
        EnableControls(!viewEditing && none, 31, 31);
        EnableControls(!viewEditing && none, 33, 33);
    }

    if (path) {
        // Sampling comes first because it fills the cached rate read next. With 300 frames at a
        // rate of 30 the film lasts 10 seconds, so a preview position of 25 percent is labelled as
        // 2.5 seconds. A rate of zero gives a length of zero rather than a division by zero.
        const int frames = path->SamplePoses(30);
        const float rate = path->CachedRate();
        const float total = rate > 0 ? float(frames) / rate : 0.0f;
        if (auto* slider = dynamic_cast<UIFloat*>(FindControl(kPreviewSliderRow)))
            SetWindowTextIfChanged(slider->label.Handle(),
                                   FormatTimeSpan(total * path->previewPosition / 100, total));
    }
    // A new layout is needed only when some row was shown or hidden; enabling alone moves nothing.
    if (changed) {
        m_layoutNeeded = true;
        Layout();
    }
}

void RoamCamPropDlg::OnControlChanged(int childId)
{
    if (childId == kEditViewRow) {
        // Edit-points mode is entered whichever way the toggle goes, so leaving the view-edit tool
        // returns to the select tool with points still editable.
        SetEditPointsMode(true);
        if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(kEditViewRow))) {
            if (toggle->state != 1) {
                toggle->SetState(1);
                TheDocumentHost().SetTool(DocumentHost::kEditViewTool, 0);
            } else {
                toggle->SetState(0);
                TheDocumentHost().SetTool(DocumentHost::kSelectTool, 1);
            }
        }
    } else if (childId == kPreviousRow) {
        StepViewpoint(-1);
    } else if (childId == kNextRow) {
        StepViewpoint(+1);
    }
    // The base class hears of every change, including those handled above.
    ShapePropDlg::OnControlChanged(childId);
}

// Steps from the viewpoint in the view-edit tool to the previous or next one. Does nothing unless
// that tool is working on the one selected object in edit-points mode and no edit is in progress
// in the panel.
void RoamCamPropDlg::StepViewpoint(int step)
{
    const std::vector<Object*> selection = Selection();
    EditViewTool* tool = RoamCamPropDlgEditTool();
    if (selection.size() != 1 || IsEditing() || !EditPointsMode() || !tool || tool->EditedObject() != selection[0])
        return;
    Object* q = selection[0];
    // Commits the view being edited before the tool moves on. The index, shape and count are read
    // only afterwards, and the edited object is compared again, so the step rests on the state
    // after the commit.
    tool->CommitViewpoint();
    const int k = tool->ViewpointIndex();
    Scene* scene = TheDesignHost().OpenDesign();
    auto* path = dynamic_cast<RoamCam*>(q);
    Shape* shape = path ? path->GetShape() : nullptr;
    const int count = path ? int(path->ViewpointCount()) : 0;
    if (tool->EditedObject() != q || k < 0 || !scene || !shape || count <= 0)
        return;
    // Wraps at both ends, on open paths too: with 4 viewpoints, stepping on from 3 gives 4 and so
    // 0, and stepping back from 0 gives -1 and so 3.
    int next = k + step;
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    // The old point selection must be gathered before it is cleared, since SubSelectUndoable
    // receives it after the new point is selected.
    std::vector<std::pair<Object*, int>> kept;
    GetSelectedPoints(kept);
    scene->ClearSubSelection();
    shape->ToggleSelected(SubObjectId::Make(next, 0, shape->slot), true);
    scene->SubSelectUndoable(kept);
    // Loaded last, once the new viewpoint is the selected one.
    tool->LoadViewpoint();
}
