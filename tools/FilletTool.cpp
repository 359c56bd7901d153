/*
 * Drives corner rounding and bevelling from a mouse drag or a typed value. A press settles which
 * points are selected and takes outline snapshots; each move rounds the objects again from those
 * snapshots as a preview; the release hands snapshots and radius to a FilletCmd. Enter skips the
 * preview and builds the same command from a dialog. An empty snapshot list means that the gesture
 * rounds nothing and the base selection tool handles it alone.
 */
#include "tools/FilletTool.h"

#include "core/Measure.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/ChamferDlg.h"
#include "shape/ShapeViewState.h"
#include "tools/FilletDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <algorithm>
#include <cmath>

FilletTool::~FilletTool() = default;

// One editable object that cannot take the operation blocks it for all of them. With no editable
// objects the result is true, so the Enter path checks separately for selected points.
void FilletTool::UpdateCanOperate()
{
    const std::vector<Object*> objects = EditableObjects();
    canOperate = std::all_of(objects.begin(), objects.end(), [this](const Object* o) {
        return bevel ? o->CanBevelCorners() : o->CanRoundCorners();
    });
}

bool FilletTool::Activate()
{
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        // Point handles stay hidden while this tool is current; Deactivate shows them again.
        scene->ShowPointHandles = false;
        if (scene->editPointsMode && scene->InsertPointsMode) {
            scene->InsertPointsMode = false;
            scene->OnSelectionChanged();
        }
    }
    // Must run before UpdateHandles, which returns early while canOperate is false.
    UpdateCanOperate();
    dragging = false;
    snapshots.clear();
    children = {};
    UpdateHandles();
    return SubSelectTool::Activate();
}

void FilletTool::Deactivate()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->ShowPointHandles = true;
    EndCapture();
}

void FilletTool::Update()
{
    Tool::Update();
    UpdateCanOperate();
    UpdateHandles();
}

void FilletTool::UpdateHandles()
{
    // Bevelled corners get no handles, so for the bevel tool HandleAt finds nothing and a press
    // goes to the ordinary point pick.
    if (bevel || !canOperate)
        return;
    handles.clear();
    Scene* scene = TheDesignHost().OpenDesign();
    const View* view = View::Current();
    if (scene)
        scene->GetObjectList().CollectFilletHandles(handles, view && !view->IsPlan() ? 2 : 0, true);
}

int FilletTool::HandleAt(int x, int y) const
{
    // Half the side of the square, cut to whole pixels: at a display scale of 1, 8.75 becomes 8,
    // so a centre at x = 100 is hit from 92 to 107.
    const int h = int(17.5f * ShapeViewState::DisplayScale() * 0.5f);
    for (size_t i = 0; i < handles.size(); ++i) {
        int p[2];
        if (!ToolScreenPoint(handles[i].centre, p))
            continue;
        if (x >= p[0] - h && x < p[0] + h && y >= p[1] - h && y < p[1] + h)
            return int(i);
    }
    return -1;
}

bool FilletTool::OnLButtonDown(int x, int y)
{
    if (capturing)
        return true;
    // The press meets the selection and its handles as they are now, not as the last frame
    // found them: a press before the next frame is not lost.
    UpdateCanOperate();
    UpdateHandles();
    // The base press comes first because the test below reads the capture and navigation state; a
    // press that navigates takes no snapshots.
    SubSelectTool::OnLButtonDown(x, y);
    snapshots.clear();
    children = {};
    Scene* scene = TheDesignHost().OpenDesign();
    if (!capturing || navMode != kNavNone || !scene || !canOperate)
        return true;
    const bool shift = TheToolHost().KeyHeld(MK_SHIFT);
    const bool allowEdges = shift || !InsertModeHeld();
    std::vector<SubObjectHit> hits;
    int selected = 0, unselected = 0;
    bool edge = false;
    // A handle stands for the points in its ids and wins over the points and edges under the
    // mouse. Its points are counted like picked ones, so the selection rule below serves both.
    if (const int h = HandleAt(x, y); h >= 0) {
        for (int id : handles[size_t(h)].ids) {
            Object* o = handles[size_t(h)].object;
            hits.push_back({o, id, 0, handles[size_t(h)].centre});
            (o->IsSubObjectSelected(id) ? selected : unselected)++;
        }
    } else if (!shift) {
        PickSubObjects(x, y, hits, &selected, &unselected, &edge, allowEdges);
    }
    // A press on something already selected keeps the whole selection, so several corners can be
    // dragged together. For an edge one selected point is not enough: with one end selected and
    // the other not, the edge's points become the new selection, while two selected points keep
    // the old one.
    if (unselected > 0 && !(edge ? selected > 1 : selected > 0)) {
        // Read before the selection is cleared, because SubSelectUndoable needs the earlier state.
        std::vector<std::pair<Object*, int>> before;
        scene->GetObjectList().GetSelectedSubObjects(before);
        if (!shift)
            scene->ClearSubSelection();
        for (const SubObjectHit& hit : hits)
            if (hit.object)
                hit.object->ToggleSubObjectSelected(hit.id, true);
        scene->OnSelectionChanged();
        scene->SubSelectUndoable(before);
        gesture = false;
    }
    const bool anySelected = std::any_of(hits.begin(), hits.end(), [](const SubObjectHit& hit) {
        return hit.object && hit.object->IsSubObjectSelected(hit.id);
    });
    // Covers every object with selected points, not just the one under the mouse.
    if (anySelected)
        snapshots = TakeShapeSnapshots(children);
    return true;
}

bool FilletTool::OnMouseMove(int x, int y)
{
    const bool consumed = SubSelectTool::OnMouseMove(x, y);
    if (capturing && rectangle && !snapshots.empty() && navMode == kNavNone) {
        SetCursorOverSelected();
        gesture = false;
        // BeginEdit is called once per drag, on the first step; OnLButtonUp or Cancel makes the
        // matching EndEdit calls, with dragging recording that they are due.
        if (!dragging) {
            // The first step starts from the press: it changes nothing.
            cursorPos[0] = dragOrigin[0];
            cursorPos[1] = dragOrigin[1];
            for (const ShapeSnapshot& s : snapshots)
                if (Object* o = Object::FromHandle(s.object))
                    o->BeginEdit();
        }
        WrapDragOrigin(dragOrigin);
        // Half a unit per pixel, rounded to a whole number: 40 pixels to the right give 20, and 25
        // give 12.5, which becomes 13.
        radius = float(RoundHalfAway(0.5 * double(cursorPos[0] - dragOrigin[0])));
        // Starts again from the snapshot at each step, so moving back towards the press makes the
        // corner smaller again.
        for (const ShapeSnapshot& s : snapshots)
            if (Object* o = Object::FromHandle(s.object))
                o->RoundCorners(*s.shape, radius, true, bevel);
        statusText = L"R " + FormatValue(kValueLength, radius, 0);
        dragging = true;
        return true;
    }
    if (!capturing && !TheToolHost().KeyHeld(MK_SHIFT) && HandleAt(x, y) >= 0)
        SetCursorOverSelected();
    return consumed;
}

bool FilletTool::OnLButtonUp(int x, int y)
{
    // A press released without a drag step creates no command and so leaves no rounding step to
    // undo.
    if (capturing && !snapshots.empty() && dragging) {
        for (const ShapeSnapshot& s : snapshots)
            if (Object* o = Object::FromHandle(s.object))
                o->EndEdit();
        dragging = false;
        // The snapshots and placements move into the command, which needs them for undo; the
        // members are then reset for the next press.
        TheDesignHost().DoCommand(std::make_unique<FilletCmd>(TheDesignHost().OpenDesign(), std::move(snapshots),
                                                  std::move(children), radius, true, bevel));
    }
    snapshots.clear();
    children = {};
    return SubSelectTool::OnLButtonUp(x, y);
}

void FilletTool::Cancel()
{
    // Puts back outlines and placements while the snapshots still exist, and closes the edit only
    // if a drag step had opened it.
    if (capturing) {
        for (const ShapeSnapshot& s : snapshots)
            if (Object* o = Object::FromHandle(s.object))
                o->RoundCorners(*s.shape, 0, true, bevel);
        children.Restore();
        if (dragging) {
            for (const ShapeSnapshot& s : snapshots)
                if (Object* o = Object::FromHandle(s.object))
                    o->EndEdit();
            dragging = false;
        }
    }
    snapshots.clear();
    children = {};
    UpdateHandles();
    SubSelectTool::Cancel();
}

bool FilletTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key != VK_RETURN)
        return false;
    // Enter is consumed but does nothing during a press or when the selection cannot be rounded.
    if (capturing || dragging || !canOperate)
        return true;
    snapshots.clear();
    children = {};
    Scene* scene = TheDesignHost().OpenDesign();
    std::vector<std::pair<Object*, int>> points;
    if (scene)
        scene->GetObjectList().GetSelectedSubObjects(points);
    if (points.empty())
        return true;
    float value = 0;
    if (bevel) {
        ChamferDlg dialog;
        if (dialog.DoModal() != IDOK)
            return true;
        // Enter may pass the text before the box tidied it.
        value = std::clamp(ParseLength(dialog.distanceText), 0.0f, ChamferDlg::kMaxDistance);
        if (!std::isfinite(value))
            value = 0;
    } else {
        FilletDlg dialog;
        if (dialog.DoModal() != IDOK)
            return true;
        value = dialog.Radius();
    }
    DependentPlacements placements;
    // Taken after the dialog is accepted, so cancelling it copies nothing. The command gets live =
    // false here, unlike the one that ends a drag.
    std::vector<ShapeSnapshot> taken = TakeShapeSnapshots(placements);
    TheDesignHost().DoCommand(std::make_unique<FilletCmd>(TheDesignHost().OpenDesign(), std::move(taken), std::move(placements), value, false, bevel));
    return true;
}

void FilletTool::DrawOverlay(int pass)
{
    SubSelectTool::DrawOverlay(pass);
    const Settings* settings = Settings::Current();
    // The setting affects drawing only; HandleAt does not look at it.
    if (settings && settings->AutoDim)
        for (const FilletHandle& h : handles)
            h.Draw();
}
