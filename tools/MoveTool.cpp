/*
 * Moves, scales or rotates the selection by dragging, by arrow keys or by typed distances.
 * ChooseHandle settles which handle is active, NewTransformObj makes records of the matching kind,
 * and UpdateTransformObj turns the cursor position into a change on each record. The records of
 * one drag share firstHit, dragPlane and m_freshStep, so the first step must run through all of
 * them before it stops being fresh. BeginTransform, TransformUpdated and EndTransform keep the
 * ruler markers in step, while DrawOverlay shows the gizmo and the running amount.
 */
#include "tools/MoveTool.h"

#include "core/Caption.h"
#include "core/Edition.h"
#include "core/MathConst.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "document/TransformObjCmd.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/TransformObj.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "tools/SubSelectTool.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"
#include "tools/TranslateDlg.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kAxisCursor = 3, kHeightCursor = 4, kScaleCursor = 9, kRotateCursor = 8, kHeightMoveCursor = 18;
// Five degrees, in radians.
constexpr float kAngleSnapTolerance = 0.0872665f;

// Brings an angle into the range from -pi to pi, both ends included. It matters where a difference
// of headings crosses the seam: from 3.0 to -3.0 the raw difference is -6.0, which becomes about
// 0.28, the short way round.
float WrapPi(float a)
{
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}
} // namespace

std::wstring ShowDistanceStatus(const Vec3& offset, bool vertical)
{
    // The sign is dropped, and a plan move ignores height: an offset of x 3 and z 4 shows as 5.
    const float d = vertical ? std::fabs(offset.y) : std::sqrt(offset.x * offset.x + offset.z * offset.z);
    std::wstring text = LoadStr(6182) + L" = " + FormatValue(kValueLength, d, 0);
    TheToolHost().HelpText(text);
    return text;
}

std::wstring ShowAngleStatus(float angle)
{
    // Converts radians to degrees and flips the sign for display, so an angle of 0.5236 is shown
    // as -30.
    std::wstring text = LoadStr(6569) + L" = " + FormatValue(kValueAngle, angle * -57.295776f, 0);
    TheToolHost().HelpText(text);
    return text;
}

std::wstring ShowScaleStatus(float factor)
{
    wchar_t number[64];
    // The factor is relative to the size at the press: 1.25 gives 125.0%.
    std::swprintf(number, 64, L"%.1f%%", double(factor) * 100.0);
    std::wstring text = LoadStr(6532) + L" = " + number;
    TheToolHost().HelpText(text);
    return text;
}

// Works in one of two ways, chosen on the fresh step and remembered in the plane. On a ground
// plane the angle is the change of heading around the pivot between the first hit and the current
// one; otherwise it comes from the cursor's travel in pixels. The caller must hand back the same
// plane and firstHit on later steps.
float RotationAngleFromDrag(const int cursor[2], const int press[2], const Vec3& pivot, Vec3& firstHit,
                            Vec3& currentHit, Plane& plane, bool fresh, int screenWidth)
{
    float a = 0;
    View* view = View::Current();
    if (fresh && view) {
        // Looking down by 15 degrees or more: the ground plane through the pivot, else upright.
        const ViewCamera& r = view->Record();
        Vec3 look = r.target - r.eye;
        Vec3Normalize(look);
        if (-look.y >= std::sin(0.2617994f))
            plane = {{0, 1, 0}, -pivot.y};
        else {
            // The upright case takes a plane facing the eye, at the pivot's distance but no nearer
            // than 24 units.
            const float t = std::max(Length(pivot - r.eye), 24.0f);
            plane.normal = look * -1.0f;
            plane.d = -Dot(plane.normal, r.eye + look * t);
        }
    }
    // A normal pointing straight up can only be the ground plane set above: the other plane is
    // used for views tilted down by less than 15 degrees, so its normal.y stays well below 1.
    if (plane.normal.y >= 1) {
        if (view) {
            // The projection works on a copy, so firstHit is changed only on the fresh step. There
            // it equals currentHit, and the rotation starts at zero.
            Vec3 start = firstHit;
            view->ProjectDragPoint(cursor, pivot, start, currentHit, plane, fresh);
            if (fresh)
                firstHit = currentHit;
        }
        const float h1 = HeadingAngle(currentHit - pivot) + kHalfPi, h0 = HeadingAngle(firstHit - pivot) + kHalfPi;
        a = WrapPi(h1 - h0);
    } else {
        const float w = float(std::clamp(screenWidth, 1024, 4096));
        const int dx = cursor[0] - press[0], dy = press[1] - cursor[1];
        // The longer of the two travels counts, with right and up as positive. In a view 1920
        // wide, 100 pixels give 0.5236 radians, or 30 degrees; at 3840 the same travel gives 15.
        const int d = std::abs(dx) > std::abs(dy) ? dx : dy;
        a = (1920.0f / w) * 0.0052359877f * float(d);
    }
    const Settings* settings = Settings::Current();
    if (settings && settings->AngleSnap && settings->AngleSnapSize > 0) {
        const float step = settings->AngleSnapSize;
        // Pulls the angle to the nearest multiple of the step if that is less than five degrees
        // away. With a 15 degree step, 12 becomes 15 while 7 stays 7.
        const float snapped = float(RoundHalfAway(a / step)) * step;
        if (std::fabs(snapped - a) < kAngleSnapTolerance)
            a = snapped;
    }
    return a;
}

MoveTool::MoveTool(int index) : TransformTool(index), rectAtPress(kEmptyRect2) {}

bool MoveTool::Activate()
{
    elevationSupported = scaleHandleAllowed = rotateHandleAllowed = false;
    UpdateHandleKinds();
    return TransformTool::Activate();
}

void MoveTool::Deactivate()
{
    snapEngine = SnapEngine();
    TransformTool::Deactivate();
}

// One object that supports a handle is enough to offer it for the whole selection. An empty
// selection leaves all the flags false.
void MoveTool::UpdateHandleKinds()
{
    snapEngine = SnapEngine();
    elevationSupported = planAxesAllowed = verticalAxisAllowed = scaleHandleAllowed = rotateHandleAllowed = false;
    for (Object* o : SelectedObjects()) {
        elevationSupported = elevationSupported || o->CanChangeElevation();
        planAxesAllowed = planAxesAllowed || o->AllowsHandle(kAxisX);
        verticalAxisAllowed = verticalAxisAllowed || o->AllowsHandle(kAxisY);
        scaleHandleAllowed = scaleHandleAllowed || o->AllowsHandle(kScaleHandle);
        rotateHandleAllowed = rotateHandleAllowed || o->AllowsHandle(kRotateHandle);
    }
}

void MoveTool::GetPromptText(std::wstring& text) const
{
    constexpr int kPrompt = 1701, kPromptWithoutElevation = 7236;
    int id = kPrompt;
    if (const Scene* scene = TheDesignHost().OpenDesign())
        id = scene->GetSelectionToolPrompt(ToolMgr::kSelectTool, kPrompt);
    // A prompt chosen by the selection itself is kept; only the default one is exchanged.
    if (id == kPrompt) {
        // The Ctrl hint only where Ctrl can change something.
        const std::vector<Object*> selected = SelectedObjects();
        if (std::none_of(selected.begin(), selected.end(), [](Object* o) { return o->IsVerticallyMovable(); }))
            id = kPromptWithoutElevation;
    }
    text = id > 0 ? GetCommandText(2, static_cast<uint32_t>(id)) : std::wstring();
}

void MoveTool::GetHandleList(std::vector<int>& out) const
{
    // A selection rectangle with its minimum above its maximum is the empty one, and it offers no
    // handles. The rest of the file tests for it in the same way.
    out.clear();
    if (selectionRect.minX > selectionRect.maxX || selectionRect.minY > selectionRect.maxY)
        return;
    // Both plan axes hang on the objects' answer for kAxisX; kAxisZ is not asked about separately.
    if (planAxesAllowed) {
        out.push_back(kAxisX);
        out.push_back(kAxisZ);
    }
    if (rotateHandleAllowed)
        out.push_back(kRotateHandle);
    if (scaleHandleAllowed)
        out.push_back(kScaleHandle);
    const View* view = View::Current();
    // The photo program has no height moves.
    if (TheEdition().axisHandles && elevationSupported && verticalAxisAllowed && view && view->currentView == 2)
        out.push_back(kAxisY);
}

Vec3 MoveTool::GizmoCentre() const
{
    // A rotation turns about a fixed point, so the gizmo stays there. During a move it is drawn at
    // the centre of the bounds plus the running offset.
    if (transforming && handle == kRotateHandle)
        return pivotPoint;
    Vec3 c = (Box3Min(selectionBounds) + Box3Max(selectionBounds)) * 0.5f;
    if (transforming && handle >= kNoGizmoHandle && handle <= kAxisZ)
        c = c + offset;
    return c;
}

void MoveTool::Update()
{
    Tool::Update();
    ChooseHandle();
    // A plan drag that reaches past the view's edge pulls the view along, and the drag follows.
    const bool planDrag = handle == kNoGizmoHandle || handle == kAxisX || handle == kAxisZ;
    if (capturing && planDrag && !clickPending && navMode == kNavNone)
        if (View* view = View::Current(); view && view->EdgeScroll(cursorPos, 1.0f))
            OnMouseMove(cursorPos[0], cursorPos[1]);
}

// While idle, picks the handle under the cursor; a pending click or view navigation clears it. A
// drag that is already running matches neither case and keeps its handle. Shift and Ctrl are
// applied afterwards, so they can change a move in progress.
void MoveTool::ChooseHandle()
{
    const bool emptyRect = selectionRect.minX > selectionRect.maxX;
    if (!emptyRect && !capturing && !clickPending && !transforming && navMode == kNavNone) {
        std::vector<int> handles;
        GetHandleList(handles);
        handle = gizmo.PickTransformHandle(handles, GizmoCentre(), selectionRect, cursorPos);
    } else if ((capturing && clickPending) || navMode != kNavNone) {
        handle = kNoGizmoHandle;
    }
    // Shift limits a free drag to its stronger axis. It has no such effect on an axis handle,
    // which is already limited.
    dominantAxis = capturing && transforming && handle == kNoGizmoHandle && TheToolHost().KeyHeld(MK_SHIFT);
    // Ctrl turns moves into height changes; a running scale or rotation keeps its own handle,
    // its records have no offset to change.
    const bool turning = (capturing || transforming) && (handle == kScaleHandle || handle == kRotateHandle);
    if (TheEdition().axisHandles && TheToolHost().KeyHeld(MK_CONTROL) && elevationSupported && !turning) {
        handle = kAxisY;
        dominantAxis = false;
    }
}

// Returns false if no handle is active, so that the callers below can show the cursor for their
// own case.
bool MoveTool::SetHandleCursor()
{
    if (selectionRect.minX > selectionRect.maxX || handle == kNoGizmoHandle)
        return false;
    ShowCursor(handle == kAxisY ? kHeightCursor : handle == kScaleHandle ? kScaleCursor
                                              : handle == kRotateHandle ? kRotateCursor
                                                                        : kAxisCursor);
    return true;
}

void MoveTool::SetCursorOverSelected()
{
    if (!SetHandleCursor())
        ShowCursor(handle == kAxisY ? kHeightMoveCursor : kAxisCursor);
}
void MoveTool::SetCursorOverUnselected()
{
    if (!SetHandleCursor())
        ShowCursor(kArrowCursor);
}
void MoveTool::SetCursorLocked()
{
    if (!SetHandleCursor())
        ShowCursor(kLockedCursor);
}
void MoveTool::SetDefaultCursor()
{
    if (!SetHandleCursor())
        ShowCursor(kArrowCursor);
}

void MoveTool::PrepareHandleDrag(int x, int y)
{
    (void)x, (void)y;
    // The rectangle is kept from the press because scaling measures the cursor's travel against
    // it.
    rectAtPress = selectionRect;
    if (rectAtPress.minX > rectAtPress.maxX)
        return;
    records.clear();
    const std::vector<Object*> selected = SelectedObjects();
    MakeRecords(selected);
    // A lone object turns or scales about its own pivot, which goes to both the record and
    // pivotPoint. This must follow MakeRecords, since it changes the record made there.
    if (selected.size() == 1 && !records.empty())
        records.front()->centre = pivotPoint =
            handle == kScaleHandle ? selected.front()->GetScalePivot() : selected.front()->GetRotatePivot();
    // Starts the readout at no rotation and 100%.
    angle = 0;
    scaleShown = 1;
}

bool MoveTool::OnLButtonDown(int x, int y)
{
    // A press during a running capture is swallowed, so a drag cannot be started twice.
    if (capturing)
        return true;
    // The handle under the press, not the one a frame found under the pointer before it: on a
    // busy machine the pointer's move and the press both come before the next frame, and a press
    // beside the selection was taken as a drag of the handle the pointer had left, so that it
    // never deselected; a selection cleared since that frame has no handles left to press.
    if (SelectedObjects().empty())
        selectionRect = kEmptyRect2;
    cursorPos[0] = x;
    cursorPos[1] = y;
    ChooseHandle();
    // Scale and rotate drags bypass the press handling of TransformTool: the records are made
    // here, and clearing clickPending lets ChooseHandle keep the handle from the first frame on.
    if (handle == kScaleHandle || handle == kRotateHandle) {
        PrepareHandleDrag(x, y);
        if (!Tool::OnLButtonDown(x, y) && !capturing) {
            BeginCapture();
            dragStarted = false;
        }
        clickPending = false;
        return true;
    }
    if (handle == kNoGizmoHandle)
        return TransformTool::OnLButtonDown(x, y);
    cursorPos[0] = x;
    cursorPos[1] = y;
    PrepareSelection();
    return true;
}

bool MoveTool::OnLButtonUp(int x, int y)
{
    handle = kNoGizmoHandle;
    return TransformTool::OnLButtonUp(x, y);
}

void MoveTool::Cancel()
{
    handle = kNoGizmoHandle;
    TransformTool::Cancel();
    offset = {0, 0, 0};
}

void MoveTool::BeginTransform()
{
    // Tells the first update to set up its drag plane and first hit instead of reusing those of
    // the last drag.
    m_freshStep = true;
    m_rulerPending = m_rulerShown = false;
    View* view = View::Current();
    if (!TheEdition().rulers || !view || handle < kNoGizmoHandle || handle > kAxisZ || handle == kAxisY)
        return;
    Object* lone = records.size() == 1 ? records.front()->GetObject() : nullptr;
    if (lone && lone->HasNoShape()) {
        view->SetRulerMarker(records.front()->ownPivot);
        m_rulerShown = true;
    } else if (view->currentView != 2) {
        // The grid node under the press is known once the first step has hit the drag plane.
        m_rulerPending = true;
    }
}

// The fixed end of the ruler: the pivot of a lone object without a shape, otherwise the grid node
// nearest the press. It depends on firstHit, so in that second case it is meaningful only after
// the first step.
Vec3 MoveTool::RulerBase() const
{
    Object* lone = records.size() == 1 ? records.front()->GetObject() : nullptr;
    if (lone && lone->HasNoShape())
        return records.front()->ownPivot;
    const Settings* settings = Settings::Current();
    return SnapToGrid(firstHit, settings ? settings->GridSize : 0);
}

void MoveTool::TransformUpdated()
{
    // The markers follow plan moves only; a drag Ctrl turned into a height change leaves them.
    View* view = View::Current();
    if (!view || handle == kAxisY)
        return;
    if (m_rulerPending) {
        view->SetRulerMarker(RulerBase());
        m_rulerPending = false;
        m_rulerShown = true;
    }
    if (m_rulerShown)
        view->MoveRulerMarker(RulerBase() + offset);
}

void MoveTool::EndTransform()
{
    if (View* view = View::Current(); view && TheEdition().rulers)
        view->HideRulerMarker();
    m_rulerPending = m_rulerShown = false;
    offset = {0, 0, 0};
}

// The handle at this moment fixes the kind of record. Later steps go by the record's type, not by
// the handle.
std::unique_ptr<TransformObj> MoveTool::NewTransformObj(Object* object)
{
    if (handle == kScaleHandle)
        return object->NewScaleObj();
    if (handle == kRotateHandle)
        return object->NewRotateObj();
    return object->NewTranslateObj();
}

// Runs once per record and computes the offset afresh from the cursor, so nothing accumulates
// between steps. Snapping comes before the axis limits, so it cannot bring back movement on an
// axis that is held, and the clamp comes last so that no later step can push the result out again.
void MoveTool::ComputeMoveOffset(TranslateObj& record)
{
    View* view = View::Current();
    offset = {0, 0, 0};
    if (view) {
        if (handle == kAxisY) {
            // A plan drag that Ctrl turned into a height change gets an upright plane from here
            // on: on the ground plane of a downward view the height would never change.
            const bool fresh = m_freshStep || !m_heightPlane;
            offset.y = view->ProjectHeightDrag(cursorPos, grabPoint, firstHit, dragPlane, fresh);
            m_heightPlane = true;
        } else {
            if (m_freshStep)
                m_heightPlane = false;
            offset = view->ProjectDragPoint(cursorPos, grabPoint, firstHit, currentHit, dragPlane, m_freshStep);
            SnapMoveOffset(record);
            if (dominantAxis) {
                // The weaker axis is dropped; if both are equal, x goes and z stays.
                if (std::fabs(offset.x) <= std::fabs(offset.z))
                    offset.x = 0;
                else
                    offset.z = 0;
            } else if (handle == kAxisZ) {
                offset.x = 0;
            } else if (handle == kAxisX) {
                offset.z = 0;
            }
            offset.y = 0;
            // A drag keeps the object's reference point inside the design's reach.
            const Vec3 moved = record.ownPivot + offset;
            // The offset is cut, not the position: if the pivot is 10 short of kMaxCoordinate, a
            // drag of 25 moves it by 10. Each record is clamped by its own pivot.
            offset.x = std::clamp(moved.x, kMinCoordinate, kMaxCoordinate) - record.ownPivot.x;
            offset.z = std::clamp(moved.z, kMinCoordinate, kMaxCoordinate) - record.ownPivot.z;
        }
    }
    record.offset = offset;
    // The flag marks a height change; plan moves carry 0.
    record.flag = handle == kAxisY ? 1 : 0;
}

void MoveTool::SnapMoveOffset(const TranslateObj& record)
{
    const Settings* settings = Settings::Current();
    if (!settings || !settings->SnapEnabled)
        return;
    // A drag along one axis keeps the other coordinate, so the X handle locks z and the Z handle
    // locks x.
    const int axisLock = handle == kAxisX ? AxisLockKeepZ : handle == kAxisZ ? AxisLockKeepX : AxisLockNone;
    snapEngine.axisLock = axisLock;
    SubSelectTool::BindViewState();
    Object* lone = records.size() == 1 ? records.front()->GetObject() : nullptr;
    if (lone && lone->HasNoShape()) {
        const Vec3 proposed = record.ownPivot + offset;
        Vec3 snapped = proposed;
        // A lone object without a shape picks its own snapped position, and the difference from
        // the proposed one is added to the offset.
        lone->SnapMovedPosition(snapped, proposed, &snapEngine);
        offset = offset + (snapped - proposed);
    } else if (settings->SnapTypes & SnapGrid) {
        // Snaps the movement of a grid node instead of the object. With a grid of 12 and a press
        // at 14, the node is 12; an offset of 10 takes it to 22, and if that snaps to 24 the
        // offset becomes 12. An object standing off the grid thus keeps its distance from it.
        const Vec3 node = SnapToGrid(firstHit, settings->GridSize);
        const Vec3 moved = node + offset;
        SnapEngine grid;
        const Vec3d p{moved.x, moved.y, moved.z};
        const Vec3d snapped = grid.Snap({node.x, node.y, node.z}, p, axisLock, SnapGrid, true);
        offset = offset + Vec3{float(snapped.x - p.x), float(snapped.y - p.y), float(snapped.z - p.z)};
    }
}

void MoveTool::UpdateTransformObj(TransformObj& record)
{
    // The change is always of the record's own kind, whatever the modifiers do meanwhile.
    if (auto* move = dynamic_cast<TranslateObj*>(&record)) {
        ComputeMoveOffset(*move);
    } else if (auto* turn = dynamic_cast<RotateObj*>(&record)) {
        // Without a viewport the reference width is used, which leaves the pixel-to-angle ratio at
        // 1.
        int width = 1920;
        if (View* view = View::Current(); view && view->viewport)
            width = view->viewport->clientRect[2] - view->viewport->clientRect[0];
        angle = RotationAngleFromDrag(cursorPos, dragOrigin, pivotPoint, firstHit, currentHit, dragPlane,
                                      m_freshStep, width);
        turn->angleChange = angle;
    } else if (auto* scale = dynamic_cast<ScaleObj*>(&record)) {
        WrapDragOrigin(dragOrigin);
        const int dx = cursorPos[0] - dragOrigin[0], dy = cursorPos[1] - dragOrigin[1];
        // The 20 pixel minimum keeps a tiny selection from growing wildly with a small motion, and
        // rules out a division by zero.
        const float w = std::max(rectAtPress.maxX - rectAtPress.minX, 20.0f);
        const float h = std::max(rectAtPress.maxY - rectAtPress.minY, 20.0f);
        // Changes are relative to half the rectangle, with right and up growing. For a 200 by 100
        // rectangle, 50 pixels to the right give sx 0.5 and sz 0; without Shift both become 0.25,
        // shown as 125%. The floor of -0.99 keeps the size above zero.
        float sx = std::max(-0.99f, 2.0f * float(dx) / w), sz = std::max(-0.99f, -2.0f * float(dy) / h);
        if (!TheToolHost().KeyHeld(MK_SHIFT))
            sx = sz = (sx + sz) * 0.5f;
        // Height follows the larger of the two plan changes, while the readout uses the smaller.
        scale->scaleChange = {sx, std::max(sx, sz), sz};
        scaleShown = std::min(sx, sz) + 1.0f;
    }
    // The step stays fresh until the last record has had its turn; otherwise records after the
    // first would miss the setup of the first step.
    if (records.empty() || &record == records.back().get())
        m_freshStep = false;
}

float MoveTool::NudgeStep()
{
    const Settings* settings = Settings::Current();
    // A negative distance stands for the default. Zero is a valid setting, and OnKeyDown then
    // refuses plan nudges because the step is below 0.01.
    if (settings && settings->NudgeDistance >= 0)
        return settings->NudgeDistance;
    return settings && settings->Metric ? 2.54f : 1.0f;
}

bool MoveTool::OnKeyDown(int key)
{
    const float step = NudgeStep();
    const bool nudging = (TheToolHost().KeyHeld(MK_SHIFT) && handle == kAxisY) ||
                         (step >= 0.01f && !capturing && !transforming && handle == kNoGizmoHandle && !clickPending &&
                          navMode == kNavNone && TheToolHost().KeyHeld(MK_SHIFT));
    Vec3 direction{0, 0, 0};
    switch (key) {
    case VK_LEFT: direction.x = -1; break;
    case VK_RIGHT: direction.x = 1; break;
    // With the height handle active, up and down change y; otherwise they move along z.
    case VK_UP: (handle == kAxisY ? direction.y : direction.z) = 1; break;
    case VK_DOWN: (handle == kAxisY ? direction.y : direction.z) = -1; break;
    default: break;
    }
    if (!nudging || (direction.x == 0 && direction.y == 0 && direction.z == 0))
        return TransformTool::OnKeyDown(key);
    const std::vector<Object*> selected = SelectedObjects();
    // The key counts as handled even with nothing selected, so it does not reach the base class.
    if (selected.empty())
        return true;
    records.clear();
    for (Object* o : selected) {
        auto record = o->NewTranslateObj();
        record->offset = direction * step;
        record->flag = handle == kAxisY ? 1 : 0;
        record->snap = 0;
        records.push_back(std::move(record));
    }
    Commit(GetPromptId(), TransformObjCmd::kNudgeMerge);
    return true;
}

// Returns 1 if the records were given a typed offset and 0 if there is nothing to apply: a scale
// or rotate handle, a cancelled dialog, or a distance close to zero.
int MoveTool::KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list)
{
    if (handle < kNoGizmoHandle || handle > kAxisZ)
        return 0;
    TranslateDlg dialog(elevationSupported);
    if (dialog.DoModal() != IDOK)
        return 0;
    const bool elevation = dialog.mode == 1;
    // Elevation and plan entries exclude each other. The dialog's y field is the second plan
    // direction, which is z in the scene.
    const Vec3 typed = elevation ? Vec3{0, ParseLength(dialog.elevationText), 0}
                                 : Vec3{ParseLength(dialog.xText), 0, ParseLength(dialog.yText)};
    // Compares the squared length, so offsets shorter than about 0.003 count as none.
    if (Dot(typed, typed) < 1e-5f)
        return 0;
    for (auto& r : list)
        if (auto* move = dynamic_cast<TranslateObj*>(r.get())) {
            move->offset = typed;
            move->flag = elevation ? 1 : 0;
            move->snap = 0;
        }
    return 1;
}

void MoveTool::DrawOverlay(int pass)
{
    TransformTool::DrawOverlay(pass);
    if (selectionRect.minX > selectionRect.maxX)
        return;
    std::vector<int> handles;
    GetHandleList(handles);
    gizmo.DrawTransformHandles(handles, GizmoCentre(), selectionRect, handle, transforming, firstHit, currentHit);
    // The amount is shown only while a change is running, in the form that fits the active handle.
    if (transforming) {
        if (handle == kScaleHandle)
            ShowScaleStatus(scaleShown);
        else if (handle == kRotateHandle)
            ShowAngleStatus(angle);
        else
            ShowDistanceStatus(offset, handle == kAxisY);
    }
    snapEngine.Draw(cursorPos[0], cursorPos[1]);
}
