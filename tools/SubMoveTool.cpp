/*
 * Works out each frame what the pointer is over, then turns a drag into a translation for the
 * records of selected points. The hover state picks the kind of move (free, along a gizmo axis or
 * vertical), and ComputeTransform projects the cursor, constrains and snaps the offset
 * accordingly. That offset also places the gizmo, the ruler marker and the status text. While a
 * transform runs the hover is not picked again, so the drag keeps the axis it began with. Typed
 * moves and arrow nudges skip projection and snapping and fill the after copies directly.
 */
#include "tools/SubMoveTool.h"

#include "core/Box3.h"
#include "core/Caption.h"
#include "core/Edition.h"
#include "core/Measure.h"
#include "core/Vec3d.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SnapKind.h"
#include "shape/SubObjectId.h"
#include "tools/MoveTool.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"
#include "tools/TranslateDlg.h"

#include <algorithm>
#include <cmath>

namespace {
const Rect2 kGizmoRect = {0, 0, 100, 100};

// A curve leaves a point straight on one side when that side's handle lies on the point itself,
// within 1e-5 in each coordinate.
bool Straight(const CurvePoint& p, bool towardsNext)
{
    const Vec3& h = towardsNext ? p.outHandle : p.inHandle;
    return std::fabs(h.x - p.position.x) < 1e-5f && std::fabs(h.y - p.position.y) < 1e-5f &&
           std::fabs(h.z - p.position.z) < 1e-5f;
}

Vec3 ToVec3(const Vec3d& v) { return {float(v.x), float(v.y), float(v.z)}; }
Vec3d ToVec3d(const Vec3& v) { return {v.x, v.y, v.z}; }
} // namespace

bool SubMoveTool::CurrentMovesPointsVertically()
{
    const ToolMgr* tools = ToolMgr::Current();
    if (!tools || tools->GetCurrentTool() != 8)
        return false;
    // The id alone does not prove the class, since a StandInTool can carry 8 too, so the cast
    // result is tested as well.
    const auto* move = dynamic_cast<const SubMoveTool*>(tools->CurrentTool());
    return move && move->MovesVertically();
}

SubMoveTool::~SubMoveTool() = default;

bool SubMoveTool::Activate()
{
    snapEngine = SnapEngine();
    hoveredAxis = kNoGizmoHandle;
    pivotPoint = firstHit = currentHit = offset = {0, 0, 0};
    heightMode = dominantAxis = hoveringSelected = hoveringUnselected = false;
    selectedCount = 0;
    return SubTransformTool::Activate();
}

void SubMoveTool::GetPromptText(std::wstring& text) const
{
    int id = GetPromptId();
    // The scene may replace the id, so the test for 1706 below has to follow and judges the
    // scene's answer.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        id = scene->GetSelectionToolPrompt(index, id);
    // Without heights on every object the prompt leaves out the Ctrl height drag.
    if (id == 1706 && !allHaveHeights)
        id = 7227;
    text = id > 0 ? GetCommandText(2, uint32_t(id)) : std::wstring();
}

void SubMoveTool::AddSnapCandidates(SnapEngine& engine)
{
    // Only a single point snaps to its own shape; with several points, or with Shift holding the
    // drag to its larger component, no candidates are gathered.
    if (records.size() != 1 || dominantAxis)
        return;
    if (Object* o = records.front()->GetObject())
        if (Shape* shape = o->GetShape())
            engine.CollectShapeCandidates(*shape, true);
}

void SubMoveTool::GetHandleList(std::vector<int>& out) const
{
    out.clear();
    if (allMoveInPlan) {
        out.push_back(kAxisX);
        out.push_back(kAxisZ);
    }
    const View* view = View::Current();
    // One selected object without draggable heights is enough to remove the vertical handle.
    if (TheEdition().axisHandles && allHaveHeights && view && view->currentView == 2)
        out.push_back(kAxisY);
}

void SubMoveTool::Update()
{
    SubTransformTool::Update();
    UpdateHoverState();
}

void SubMoveTool::UpdateHoverState()
{
    Scene* scene = TheDesignHost().OpenDesign();
    // A selection gesture under way or a navigation keeps the last hover state. An axis grab also
    // captures the mouse but clears gesture, so it still passes.
    if (!scene || !scene->editPointsMode || (capturing && gesture) || navMode != kNavNone)
        return;
    std::vector<Object*> objects = EditableObjects();
    // These objects have no say in what the selection allows. If none but them are selected, the
    // method returns before the reset and the earlier state stays.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const Object* o) { return o->HasState(Object::StateNoSelectAll); }),
                  objects.end());
    if (objects.empty())
        return;
    // Between drags each frame starts from nothing hovered. During a drag these fields steer
    // ComputeTransform and must survive.
    if (!transforming) {
        snapEngine = SnapEngine();
        hoveredAxis = kNoGizmoHandle;
        offset = {0, 0, 0};
        heightMode = dominantAxis = hoveringSelected = hoveringUnselected = false;
    }
    allHaveHeights = std::all_of(objects.begin(), objects.end(), [](const Object* o) { return o->CanDragPointHeights(); });
    allMoveInPlan = std::all_of(objects.begin(), objects.end(), [](const Object* o) { return o->CanSelectSubObjects(); });
    if (!transforming) {
        UpdateHover();
    } else if (!HeightDrag()) {
        // Read again in each frame, so pressing or releasing Shift in mid-drag switches the
        // constraint. A drag on a gizmo axis is held to that axis already.
        dominantAxis = TheToolHost().KeyHeld(MK_SHIFT) && hoveredAxis == kNoGizmoHandle;
        // Points dragged past the view's edge pull the view along, and the drag follows.
        if (View* view = View::Current(); view && view->ApplyScrollKeys(cursorPos, 1.0f))
            OnMouseMove(cursorPos[0], cursorPos[1]);
    } else if (heightMode) {
        // From here on a height drag counts as one on the vertical axis, which also highlights
        // that handle.
        hoveredAxis = kAxisY;
    }
}

void SubMoveTool::UpdateHover()
{
    // With Shift down no axis or point counts as hovered, because the values reset by the caller
    // stand; the count and the pivot keep their last values.
    if (TheToolHost().KeyHeld(MK_SHIFT))
        return;
    std::vector<SubObjectHit> hits;
    int selected = 0, unselected = 0;
    PickSubObjects(cursorPos[0], cursorPos[1], hits, &selected, &unselected, nullptr, false);
    hoveringSelected = selected > 0;
    hoveringUnselected = unselected > 0;
    // While the mouse is captured the pivot must stay, because the drag is measured against it.
    if (!capturing) {
        // Only the count and the middle: no copies of the points every frame.
        std::vector<std::pair<Object*, int>> points;
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->GetObjectList().GetSelectedSubObjects(points);
        selectedCount = int(points.size());
        // The pivot is the middle of the bounding box, not the average: points at x 0, 0 and 30
        // give 15, not 10.
        Box3 box = kEmptyBox3;
        for (const auto& [object, id] : points)
            Box3Extend(box, object->GetSubObjectPosition(id));
        if (selectedCount == 1)
            pivotPoint = Box3Min(box);
        else if (selectedCount > 1)
            pivotPoint = (Box3Min(box) + Box3Max(box)) * 0.5f;
    }
    const bool hovered = hoveringSelected || hoveringUnselected;
    if (TheToolHost().KeyHeld(MK_CONTROL) && allHaveHeights && hovered) {
        heightMode = true;
    } else {
        const std::vector<Object*> objects = EditableObjects();
        // Without Ctrl, height mode holds when the objects' points can move up and down but not
        // across, so a plain drag changes heights.
        heightMode = !objects.empty() && std::all_of(objects.begin(), objects.end(), [](const Object* o) {
            return o->HasState(Object::StateNoSelectAll) || (!o->CanSelectSubObjects() && o->CanDragPointHeights());
        });
    }
    const Scene* scene = TheDesignHost().OpenDesign();
    // The gizmo is tested last, so a point under the pointer wins over an axis running through it.
    // Insert mode and Ctrl leave the axes alone.
    if (selectedCount > 0 && !hovered && !(scene && scene->InsertPointsMode) && !TheToolHost().KeyHeld(MK_CONTROL)) {
        std::vector<int> handles;
        GetHandleList(handles);
        hoveredAxis = gizmo.PickTransformHandle(handles, pivotPoint, kGizmoRect, cursorPos);
    }
}

void SubMoveTool::BeginAxisMove()
{
    MakeSelectedRecords(false);
    // The pivot stands in for a grabbed point, since the press landed on the gizmo.
    grabPoint = pivotPoint;
    BeginCapture();
    // Set as if the drag threshold had been passed. Clearing gesture marks this as no selection
    // gesture, which keeps UpdateHoverState running during the drag.
    rectangle = true;
    gesture = false;
}

bool SubMoveTool::OnLButtonDown(int x, int y)
{
    // The press decides by what lies under it: a press that comes before the frame after the
    // pointer's last move would meet the hover of an earlier place (an axis grabbed that is not
    // under it, or one under it missed).
    if (!capturing) {
        cursorPos[0] = x;
        cursorPos[1] = y;
        UpdateHoverState();
    }
    if (!capturing && hoveredAxis != kNoGizmoHandle && canTransform) {
        cursorPos[0] = x;
        cursorPos[1] = y;
        // The base sees the press first; if it takes it, no axis move begins.
        if (Tool::OnLButtonDown(x, y))
            return true;
        BeginAxisMove();
        return true;
    }
    return SubTransformTool::OnLButtonDown(x, y);
}

// An offset of (3, 0, -5) becomes (0, 0, -5) under the dominant axis and (3, 0, 0) on the x axis.
// A free drag passes unchanged.
void SubMoveTool::ConstrainOffset(Vec3& v) const
{
    if (dominantAxis) {
        if (std::fabs(v.x) <= std::fabs(v.z))
            v.x = 0;
        else
            v.z = 0;
    } else if (hoveredAxis == kAxisX) {
        v.z = 0;
    } else if (hoveredAxis == kAxisZ) {
        v.x = 0;
    }
}

void SubMoveTool::SnapOffset()
{
    const Settings* settings = Settings::Current();
    if (!settings || !settings->SnapEnabled || records.empty())
        return;
    // The lock names the coordinate that stays: a drag along x keeps z.
    const int axisLock = hoveredAxis == kAxisX ? AxisLockKeepZ : hoveredAxis == kAxisZ ? AxisLockKeepX : AxisLockNone;
    if (records.size() == 1) {
        const SubObjectTransformRecord& r = *records.front();
        Object* o = r.GetObject();
        Shape* shape = o ? o->GetShape() : nullptr;
        // Snapping works on the point's absolute position, limited to the allowed range in x and
        // z; the offset is derived back from the result at the end.
        Vec3 candidate = pivotPoint + offset;
        candidate.x = std::clamp(candidate.x, kMinCoordinate, kMaxCoordinate);
        candidate.z = std::clamp(candidate.z, kMinCoordinate, kMaxCoordinate);
        Vec3d result = ToVec3d(candidate);
        Vec3d first = result;
        int prev = SubObjectId::kNone, next = SubObjectId::kNone;
        // A handle has no neighbours on the curve, so both ids stay kNone and the passes below use
        // no neighbour as reference.
        if (shape && !SubObjectId::IsInHandle(r.id) && !SubObjectId::IsOutHandle(r.id)) {
            prev = shape->PrevPointId(r.id);
            next = shape->NextPointId(r.id);
        }
        // A neighbour serves as reference only if the segment to it is straight at both ends. For
        // the previous point this means its out handle and the dragged point's in handle.
        auto neighbour = [&](int id, bool before) {
            if (!shape || id == SubObjectId::kNone)
                return false;
            CurvePoint p;
            Vec3 world;
            shape->GetSubObjectPosition(world, id, &p);
            return Straight(p, before) && Straight(r.before->point, !before);
        };
        // Without a usable previous point, the candidate position is its own reference.
        if (neighbour(prev, true))
            first = ToVec3d(o->GetSubObjectPosition(prev));
        result = snapEngine.Snap(first, result, axisLock, 0xFFFFFFFFu, true);
        // The second pass starts from the result of the first, so the next neighbour adjusts what
        // the previous one gave.
        if (neighbour(next, false))
            result = snapEngine.Snap(ToVec3d(o->GetSubObjectPosition(next)), result, axisLock, 0xFFFFFFFFu, false);
        if (o && r.after) {
            // The object's own snapping comes last, and its answer is read from the engine instead
            // of a return value.
            o->SnapSubObject(*r.after, snapEngine);
            result = snapEngine.result;
        }
        offset = ToVec3(result) - pivotPoint;
    } else {
        // Several points snap as one, by correcting the shared offset, so their spacing is kept.
        // With a reference x of 10 and an offset of 8, the moved x is 18; if the grid takes it to
        // 20, the correction is 2 and the offset becomes 10.
        const Vec3 reference = SnapToGrid(firstHit, settings->GridSize);
        SnapEngine grid;
        const Vec3 moved = reference + offset;
        const Vec3 snapped = ToVec3(grid.Snap(ToVec3d(reference), ToVec3d(moved), axisLock, 1, true));
        offset = offset + (snapped - moved);
    }
    // Plan snapping must never change heights.
    offset.y = 0;
}

Mat4 SubMoveTool::ComputeTransform()
{
    // The offset is rebuilt from the grab to the cursor at each step, not added up, so no error
    // accumulates over a long drag.
    offset = {0, 0, 0};
    View* view = View::Current();
    if (view) {
        if (HeightDrag()) {
            offset.y = view->ProjectHeightDrag(cursorPos, grabPoint, firstHit, dragPlane, m_fresh);
        } else {
            offset = view->ProjectDragPoint(cursorPos, grabPoint, firstHit, currentHit, dragPlane, m_fresh);
            offset.y = 0;
            // Constrained before snapping so that the snap sees a move along the axis, and again
            // after it because the snap can bring back the dropped component.
            ConstrainOffset(offset);
            SnapOffset();
            ConstrainOffset(offset);
        }
    }
    // BeginTransform sets this flag, so just the first step of a drag tells the projection to
    // start anew.
    m_fresh = false;
    statusText = ShowDistanceStatus(offset, HeightDrag());
    Mat4 m = kIdentityMatrix;
    Mat4TranslateVec(m, offset);
    return m;
}

void SubMoveTool::BeginTransform()
{
    m_fresh = true;
    if (TheEdition().rulers && records.size() == 1 && !heightMode && hoveredAxis != kAxisY)
        if (View* view = View::Current())
            view->SetRulerMarker(pivotPoint);
}

void SubMoveTool::TransformUpdated()
{
    if (!TheEdition().rulers || heightMode || hoveredAxis == kAxisY)
        return;
    // A single point's marker follows the point itself; with several it follows the place where
    // the drag took hold.
    if (View* view = View::Current())
        view->MoveRulerMarker(records.size() == 1 ? pivotPoint + offset : firstHit + offset);
}

void SubMoveTool::EndTransform()
{
    if (View* view = View::Current(); view && TheEdition().rulers)
        view->HideRulerMarker();
}

bool SubMoveTool::KeyboardEntry(RecordList& list)
{
    const bool heights = std::any_of(list.begin(), list.end(), [](const auto& r) {
        const Object* o = r->GetObject();
        return o && o->CanDragPointHeights();
    });
    TranslateDlg dialog(heights);
    if (dialog.DoModal() != IDOK)
        return false;
    const bool elevation = dialog.mode == 1;
    // The dialog's second plan field goes to z, because y is the height here.
    const Vec3 typed = elevation ? Vec3{0, ParseLength(dialog.elevationText), 0}
                                 : Vec3{ParseLength(dialog.xText), 0, ParseLength(dialog.yText)};
    // This is the squared length, so moves shorter than about 0.003 count as nothing typed.
    if (Dot(typed, typed) < 1e-5f)
        return false;
    Mat4 m = kIdentityMatrix;
    Mat4TranslateVec(m, typed);
    FillAfterCopies(m);
    return true;
}

float SubMoveTool::NudgeStep() { return MoveTool::NudgeStep(); }

bool SubMoveTool::OnKeyDown(int key)
{
    const bool shift = TheToolHost().KeyHeld(MK_SHIFT), ctrl = TheToolHost().KeyHeld(MK_CONTROL);
    const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    const float step = NudgeStep();
    const bool busy = capturing || transforming || gesture || navMode != kNavNone;
    // Other keys go to the base, and so does a nudge without Ctrl when the step is below 0.01 or a
    // drag or navigation is running.
    if (!arrow || !shift || (!ctrl && (step < 0.01f || busy)))
        return SubTransformTool::OnKeyDown(key);
    MakeSelectedRecords(false);
    if (records.empty())
        return true;
    const bool heights = std::any_of(records.begin(), records.end(), [](const auto& r) {
        const Object* o = r->GetObject();
        return o && o->CanDragPointHeights();
    });
    Vec3 move{0, 0, 0};
    switch (key) {
    case VK_LEFT: move.x = -step; break;
    case VK_RIGHT: move.x = step; break;
    // Ctrl turns Up and Down into a height change; Left and Right move along x either way.
    case VK_UP: (ctrl ? move.y : move.z) = step; break;
    case VK_DOWN: (ctrl ? move.y : move.z) = -step; break;
    default: break;
    }
    // If no selected point has a height to drag, the move is zeroed, and the test below then drops
    // the records and reports the key as not handled.
    if (ctrl && (key == VK_UP || key == VK_DOWN) && !heights)
        move = {0, 0, 0};
    if (Dot(move, move) == 0) {
        records.clear();
        return false;
    }
    Mat4 m = kIdentityMatrix;
    Mat4TranslateVec(m, move);
    // The after copies must hold the moved points before the records are committed.
    FillAfterCopies(m);
    CommitRecords();
    return true;
}

bool SubMoveTool::HeightDrag() const
{
    // The photo program moves points in the plan only, whatever the objects or keys say.
    return TheEdition().axisHandles && (heightMode || hoveredAxis == kAxisY);
}

// Returns false when neither an axis nor a height move applies, and the callers then show their
// own cursor.
bool SubMoveTool::SetAxisCursor()
{
    if (hoveredAxis == kAxisX || hoveredAxis == kAxisZ) {
        ShowCursor(kAxisCursor);
        return true;
    }
    if (hoveredAxis == kAxisY || (hoveredAxis == kNoGizmoHandle && heightMode && (hoveringSelected || hoveringUnselected))) {
        ShowCursor(kVerticalCursor);
        return true;
    }
    return false;
}

void SubMoveTool::SetCursorOverSelected()
{
    if (!SetAxisCursor())
        ShowCursor(HeightDrag() ? kHeightMoveCursor : kPointMoveCursor);
}

void SubMoveTool::SetDefaultCursor()
{
    if (!SetAxisCursor())
        ShowCursor(kPointSelectCursor);
}

void SubMoveTool::DrawOverlay(int pass)
{
    SubTransformTool::DrawOverlay(pass);
    const Scene* scene = TheDesignHost().OpenDesign();
    const bool modesOff = !(scene && scene->InsertPointsMode) && !TheToolHost().KeyHeld(MK_CONTROL);
    // Shift brings the handles back even in insert mode or with Ctrl held.
    if ((TheToolHost().KeyHeld(MK_SHIFT) || modesOff) && (selectedCount > 0 || (transforming && hoveredAxis != kNoGizmoHandle))) {
        std::vector<int> handles;
        GetHandleList(handles);
        // pivotPoint stays put during a drag, so the offset is added to make the gizmo travel with
        // the points.
        gizmo.DrawTransformHandles(handles, transforming ? pivotPoint + offset : pivotPoint, kGizmoRect, hoveredAxis,
                                   transforming, firstHit, currentHit);
    }
    snapEngine.Draw(cursorPos[0], cursorPos[1]);
}
