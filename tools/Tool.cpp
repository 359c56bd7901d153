/*
 * Handles camera navigation for the tools: panning, orbiting, zooming and height changes by mouse,
 * wheel, keys and the on-screen widget. navMode names the running navigation and capturing tells
 * that a drag holds the mouse; capturing with kNavNone is the derived tool's own drag, which
 * navigation mostly leaves alone. BeginCapture stores the camera and the pointer, and drag steps
 * work from those stored values. The handlers' return value tells a derived tool whether
 * navigation took the event. Update runs the work that needs no mouse event: selection changes,
 * lost capture and held keys.
 */
#include "tools/Tool.h"

#include "core/Caption.h"
#include "document/Scene.h"
#include "document/SelectionSerial.h"
#include "objects/DesignHost.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"
#include "ui/CursorTable.h"
#include "ui/NavWheel.h"

#include <algorithm>
#include <cmath>

namespace {

// The character of a key as the keyboard layout gives it, for the keys that share "+" and "=",
// "-" and "_"; 0 for the others.
int KeyCharacter(int key)
{
    switch (key) {
    case VK_OEM_PLUS: return '=';
    case VK_OEM_MINUS: return '-';
    default: return 0;
    }
}

// The scroll bit of a key, 0 for keys that do not scroll.
int ScrollBit(int key)
{
    switch (key) {
    case VK_LEFT: return Tool::kKeyLeft;
    case VK_RIGHT: return Tool::kKeyRight;
    case VK_UP: return Tool::kKeyUp;
    case VK_DOWN: return Tool::kKeyDown;
    case VK_ADD: return Tool::kKeyZoomIn;
    case VK_SUBTRACT: return Tool::kKeyZoomOut;
    default: break;
    }
    // The main keyboard's plus and minus keys have no case above; they are matched by character.
    switch (KeyCharacter(key)) {
    case '+':
    case '=': return Tool::kKeyZoomIn;
    case '-':
    case '_': return Tool::kKeyZoomOut;
    default: return 0;
    }
}

int ModeCursor(int mode)
{
    // Idle and a pending right press give -1, which leaves the cursor as it is.
    switch (mode) {
    case Tool::kNavPan: return Tool::kPanCursor;
    case Tool::kNavOrbit: return Tool::kOrbitCursor;
    case Tool::kNavZoom: return Tool::kZoomCursor;
    case Tool::kNavHeight: return Tool::kHeightCursor;
    default: return -1;
    }
}

Viewport* ViewWindow(View* view) { return view ? view->viewport : nullptr; }

bool InPlanView(View* view) { return view && view->currentView == 0; }

// The widget stands on the perspective view only; the tools tell it where it stands before they
// ask it anything.
NavWheel* ViewWheel(View* view)
{
    NavWheel* wheel = TheToolHost().GetNavWheel();
    if (wheel)
        wheel->SetView(ViewWindow(view), view && view->currentView == 2);
    return wheel;
}

// The reset every end of a drag makes: the cursor goes back to where a widget drag began.
void EndWheelDrag()
{
    View* view = View::Current();
    const Settings* settings = Settings::Current();
    if (!view || view->currentView != 2 || !settings || settings->NavWheelPos == 0)
        return;
    if (NavWheel* wheel = ViewWheel(view); wheel && wheel->state != 0)
        wheel->EndDrag();
}

} // namespace

Tool::Tool(int index) : index(index) {}

Tool::~Tool() = default;

View* Tool::CurrentView() { return View::Current(); }

void Tool::ShowCursor(int entry)
{
    if (Viewport* viewport = ViewWindow(CurrentView()))
        viewport->SetCursor(ProgramCursor(entry));
}

bool Tool::Activate()
{
    RestoreCursor();
    startEye = {0, 0, 0};
    startTarget = {0, 0, 1};
    cursorPos[0] = cursorPos[1] = 0;
    dragOrigin[0] = dragOrigin[1] = 0;
    pivot[0] = pivot[1] = 0;
    rightPressPos[0] = rightPressPos[1] = 0;
    capturing = false;
    navMode = kNavNone;
    scrollKeys = 0;
    scrollStartTime = 0;
    zoomKeyStartTime = 0;
    return true;
}

void Tool::Deactivate() { EndCapture(); }

void Tool::RestoreCursor() { ShowCursor(kArrowCursor); }

void Tool::BeginCapture()
{
    // A capture already running keeps its start camera and origin. This lets a right press turn
    // into an orbit or a pan that is still measured from the press.
    if (capturing)
        return;
    View* view = CurrentView();
    if (Viewport* viewport = ViewWindow(view); viewport && viewport->HasWindow())
        viewport->SetCapture();
    if (view) {
        startEye = view->Record().eye;
        startTarget = view->Record().target;
    }
    dragOrigin[0] = pivot[0] = cursorPos[0];
    dragOrigin[1] = pivot[1] = cursorPos[1];
    capturing = true;
}

void Tool::EndCapture()
{
    if (!capturing)
        return;
    Viewport* viewport = ViewWindow(CurrentView());
    // The capture is released only if this viewport holds it, so another window's capture is not
    // taken away.
    if (viewport && Wnd::GetCapture() == viewport)
        Wnd::ReleaseCapture();
    capturing = false;
}

void Tool::GetPromptText(std::wstring& text) const
{
    int id = GetPromptId();
    // The open design may replace the tool's own prompt; an id of 0 or less gives an empty text.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        id = scene->GetToolPromptId(index, id);
    text = id > 0 ? GetCommandText(2, static_cast<uint32_t>(id)) : std::wstring();
}

int Tool::GetRedirectToolId(int, int) const { return index; }

void Tool::Update()
{
    if (TheDesignHost().OpenDesign() && selectionStamp != float(SelectionSerial())) {
        // The stamp is stored before the call, so one change is reported once even if the handler
        // cancels the tool.
        selectionStamp = float(SelectionSerial());
        SelectionChanged();
    }
    if (capturing) {
        // The capture went to another window (a message box, another program): the drag is over.
        Viewport* viewport = ViewWindow(CurrentView());
        if (viewport && viewport->HasWindow() && Wnd::GetCapture() == nullptr) {
            Cancel();
            // Cancel may have switched to the select tool, so the rest of this update is skipped.
            return;
        }
    }
    // When held keys move the camera, the point under a still cursor changes, so the last mouse
    // position is replayed to refresh hovers and drags.
    if (ScrollByKeys())
        OnMouseMove(cursorPos[0], cursorPos[1]);
    if (NavWheel* wheel = ViewWheel(CurrentView()))
        wheel->UpdateHover({cursorPos[0], cursorPos[1]}, !capturing);
}

void Tool::DrawOverlay(int pass)
{
    (void)pass;
    if (NavWheel* wheel = ViewWheel(CurrentView()))
        wheel->Draw();
}

void Tool::EndNavigation()
{
    EndCapture();
    navMode = kNavNone;
    EndWheelDrag();
    RestoreCursor();
}

bool Tool::SetNavMode(int mode)
{
    // A request for kNavNone ends a navigation drag but refuses to end the tool's own drag.
    if (capturing && mode == kNavNone) {
        if (navMode == kNavNone)
            return false;
        EndNavigation();
        return true;
    }
    // Orbit is refused only in the plan view and may replace a running mode. The other modes start
    // from idle or from a pending right press, never during the tool's own drag.
    if (mode == kNavOrbit) {
        if (InPlanView(CurrentView()))
            return false;
    } else if ((navMode != kNavNone && navMode != kNavRightPressed) || (navMode == kNavNone && capturing)) {
        return false;
    }
    if (mode != navMode) {
        BeginCapture();
        navMode = mode;
        if (ModeCursor(mode) >= 0)
            ShowCursor(ModeCursor(mode));
    }
    return true;
}

bool Tool::OnLButtonDown(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    // Only the navigation widget starts a mode with the left button.
    if (navMode == kNavNone) {
        View* view = CurrentView();
        NavWheel* wheel = ViewWheel(view);
        const int part = wheel ? wheel->HitTest({x, y}) : 0;
        if (part != 0) {
            // The widget's part number serves directly as the navigation mode.
            SetNavMode(part);
            wheel->BeginDrag(navMode);
            // A zoom from the widget pivots on the middle of the view, not on the widget: a
            // rectangle of 0, 0, 800, 600 gives 400, 300. It must follow SetNavMode, whose capture
            // sets the pivot to the cursor.
            if (part == kNavZoom) {
                if (Viewport* viewport = ViewWindow(view)) {
                    const int* rc = viewport->clientRect;
                    pivot[0] = (rc[0] + rc[2]) / 2;
                    pivot[1] = (rc[1] + rc[3]) / 2;
                }
            }
        }
    }
    return navMode != kNavNone;
}

bool Tool::OnLButtonUp(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    if (navMode == kNavNone)
        return false;
    // Releasing the left button ends a navigation drag whichever button began it.
    if (capturing) {
        EndNavigation();
        return true;
    }
    if (navMode == kNavRightPressed)
        navMode = kNavNone;
    return true;
}

bool Tool::OnMButtonDown(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    // The tool's own drag keeps the mouse. A pending right press may become a pan, still measured
    // from that press while its capture lasts.
    if ((navMode != kNavNone && navMode != kNavRightPressed) || (navMode == kNavNone && capturing))
        return false;
    if (navMode != kNavPan) {
        BeginCapture();
        navMode = kNavPan;
        ShowCursor(kPanCursor);
    }
    return true;
}

bool Tool::OnMButtonUp(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    if (capturing) {
        if (navMode == kNavNone)
            return false;
        EndNavigation();
        return true;
    }
    if (navMode == kNavRightPressed) {
        navMode = kNavNone;
        return true;
    }
    // With no capture and no mode the release counts as handled; any other mode reports it as not
    // handled.
    return navMode == kNavNone;
}

bool Tool::OnRButtonDown(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    rightPressPos[0] = x;
    rightPressPos[1] = y;
    if (navMode == kNavRightPressed)
        return true;
    if (capturing || navMode != kNavNone)
        return false;
    BeginCapture();
    // The press is only pending: OnMouseMove turns it into an orbit, or OnRButtonUp treats it as a
    // click.
    navMode = kNavRightPressed;
    return true;
}

bool Tool::OnRButtonUp(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    // The mode is saved because EndNavigation clears it, and the click test below still needs to
    // know what it was.
    const int old = navMode;
    if (capturing) {
        if (old == kNavNone)
            return false;
        EndNavigation();
    } else if (old == kNavRightPressed) {
        navMode = kNavNone;
    } else if (old != kNavNone) {
        return false;
    }
    if (old != kNavRightPressed)
        return true;
    // A right click without a drag.
    if (!ShowsContextMenu())
        return false;
    Point screen{x, y};
    if (Viewport* viewport = ViewWindow(CurrentView()); viewport && viewport->HasWindow())
        screen = viewport->ClientToScreen(screen);
    TheToolHost().ContextMenu(screen, TheDesignHost().EditPointsMode());
    RestoreCursor();
    return true;
}

void Tool::WrapDragOrigin(int origin[2])
{
    Viewport* viewport = ViewWindow(CurrentView());
    if (!viewport)
        return;
    int jump[2] = {0, 0};
    viewport->WrapCursor(jump, cursorPos);
    // The cursor's jump is added to the origin too, so the drag distance does not leap: a jump of
    // 600 moves an origin at y = 100 to 700.
    origin[0] += jump[0];
    origin[1] += jump[1];
}

void Tool::PanStep()
{
    // The step goes from the start camera by the whole drag, so returning the pointer to its
    // origin undoes the pan without drift. Orbit and zoom use stored start values in the same way.
    if (View* view = CurrentView())
        view->PanDrag(cursorPos, dragOrigin, startEye, startTarget);
}

void Tool::OrbitStep()
{
    if (View* view = CurrentView())
        view->OrbitDrag(cursorPos, dragOrigin, startEye);
}

void Tool::ZoomStep()
{
    if (View* view = CurrentView())
        view->ZoomDrag(cursorPos, dragOrigin, pivot, startEye, startTarget);
}

bool Tool::OnMouseMove(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    View* view = CurrentView();
    if (navMode != kNavZoom && (buttonsDown & MK_LBUTTON) && (buttonsDown & MK_RBUTTON)) {
        // Both buttons: a zoom. The tool's own releases run first (its operation ends), and a
        // pending right press is no longer a click.
        const bool rightPending = navMode == kNavRightPressed;
        // A joined right press zooms from where it went down, with the camera it saw then,
        // even when the tool's own release let that press's capture go.
        const int pressOrigin[2] = {dragOrigin[0], dragOrigin[1]}, pressPivot[2] = {pivot[0], pivot[1]};
        const Vec3 pressEye = startEye, pressTarget = startTarget;
        const bool pressCaptured = rightPending && capturing;
        // Clearing the pending press first keeps OnRButtonUp from taking it for a click and
        // opening the context menu.
        if (rightPending)
            navMode = kNavNone;
        OnLButtonUp(x, y);
        OnRButtonUp(x, y);
        // Without a pending right press, the zoom starts only if the releases really left the tool
        // idle.
        if (rightPending || (!capturing && navMode == kNavNone)) {
            if (navMode != kNavZoom) {
                BeginCapture();
                navMode = kNavZoom;
                ShowCursor(kZoomCursor);
                // If the releases dropped the capture, BeginCapture has just stored the current
                // pointer and camera, so the values of the press are put back over them.
                if (pressCaptured) {
                    dragOrigin[0] = pressOrigin[0];
                    dragOrigin[1] = pressOrigin[1];
                    pivot[0] = pressPivot[0];
                    pivot[1] = pressPivot[1];
                    startEye = pressEye;
                    startTarget = pressTarget;
                }
            }
        }
    }
    switch (navMode) {
    case kNavNone: return false;
    case kNavPan: PanStep(); return true;
    case kNavRightPressed: {
        // In the plan view the press never becomes an orbit, so it stays a pending click however
        // far the pointer moves.
        if (!view || InPlanView(view))
            return true;
        const int dx = rightPressPos[0] - x, dy = rightPressPos[1] - y;
        // The pointer must go more than 4 pixels from the press: an offset of 4, 0 gives 16 and is
        // still a click, while 3, 3 gives 18 and orbits.
        if (dx * dx + dy * dy <= 16)
            return true;
        if (navMode != kNavOrbit) {
            BeginCapture();
            navMode = kNavOrbit;
            ShowCursor(kOrbitCursor);
        }
        OrbitStep();
        return true;
    }
    case kNavOrbit: OrbitStep(); return true;
    case kNavZoom: ZoomStep(); return true;
    case kNavHeight: {
        if (!view)
            return true;
        WrapDragOrigin(dragOrigin);
        // Screen y grows downwards, hence the minus: dragging 40 pixels up gives -0.75 * -40 = 30
        // units of height.
        const float h = -0.75f * float(cursorPos[1] - dragOrigin[1]);
        Vec3 eye = startEye + Vec3{0, h, 0}, target = startTarget + Vec3{0, h, 0};
        view->ClampCamera(eye, target);
        view->ClampCameraHeight(eye, target);
        const float eyeChange = eye.y - startEye.y, targetChange = target.y - startTarget.y;
        // The clamps may hold back the eye and the target by different amounts. Both get the
        // smaller change, so the viewing direction and distance stay the same: 30 for the eye and
        // 12 for the target move both by 12.
        const float change = std::fabs(targetChange) < std::fabs(eyeChange) ? targetChange : eyeChange;
        view->Record().eye = {startEye.x, startEye.y + change, startEye.z};
        view->Record().target = {startTarget.x, startTarget.y + change, startTarget.z};
        view->UpdateCamera();
        return true;
    }
    default: return true;
    }
}

bool Tool::OnMouseWheel(int delta)
{
    View* view = CurrentView();
    Viewport* viewport = ViewWindow(view);
    if (!view || !viewport)
        return false;
    // The cursor as the system has it now; a cursor the viewport warped in this frame has not
    // reached the system's position yet. Without a window the last point seen stands in.
    int point[2] = {cursorPos[0], cursorPos[1]};
    if (viewport->warpedFrame == Viewport::frameNumber) {
        point[0] = viewport->warpedPoint[0];
        point[1] = viewport->warpedPoint[1];
    } else if (viewport->HasWindow()) {
        const Point p = viewport->ScreenToClient(Wnd::GetCursorPos());
        point[0] = p.x;
        point[1] = p.y;
    }
    const int* rc = viewport->clientRect;
    // The wheel acts only inside the view's rectangle, whose right and bottom bounds are
    // exclusive, and not while a navigation mode is active.
    if (point[0] < rc[0] || point[0] >= rc[2] || point[1] < rc[1] || point[1] >= rc[3] || navMode != kNavNone)
        return false;
    startEye = view->Record().eye;
    startTarget = view->Record().target;
    const Settings* settings = Settings::Current();
    const float zoomDelta = float(settings ? settings->MWZoomDelta : 20);
    // A delta of 120 with the fallback setting of 20 gives 120 * 20 * -6 = -14400.
    view->Dolly(float(delta) * zoomDelta * -6.0f, point, startEye, startTarget);
    return true;
}

bool Tool::OnKeyDown(int key)
{
    // KeyHook sees the key before Esc and the scroll keys, so it can take either of them over.
    if (KeyHook(key))
        return true;
    if (key == VK_ESCAPE) {
        Cancel();
        return true;
    }
    const int bit = ScrollBit(key);
    if (bit == 0)
        return false;
    // The key is only noted here; ScrollByKeys moves the camera on each Update while the bit is
    // set. Repeated key-down events set the same bit again and change nothing.
    scrollKeys |= bit;
    return true;
}

bool Tool::OnKeyUp(int key)
{
    const int bit = ScrollBit(key);
    if (bit == 0)
        return false;
    scrollKeys &= ~bit;
    return true;
}

void Tool::Cancel()
{
    EndCapture();
    navMode = kNavNone;
    EndWheelDrag();
    // The switch comes last, after the capture and the navigation mode are gone, so no drag is
    // left running when the tool changes.
    if (ReturnToSelectOnCancel())
        ToolMgr::Switch(ToolMgr::kSelectTool, 0);
}

bool Tool::ScrollByKeys()
{
    View* view = CurrentView();
    Viewport* viewport = ViewWindow(view);
    if (!view)
        return false;
    static const int kNoWindow[4] = {0, 0, 16, 16};
    const int* rc = viewport ? viewport->clientRect : kNoWindow;
    // Held arrows are turned into a point 50 pixels beyond the matching edge of the view, and two
    // arrows together give a corner. If opposite arrows are held, right wins over left and down
    // over up.
    int point[2] = {(rc[2] - rc[0]) / 2, (rc[3] - rc[1]) / 2};
    if (scrollKeys & kKeyLeft)
        point[0] = rc[0] - 50;
    if (scrollKeys & kKeyRight)
        point[0] = rc[2] + 50;
    if (scrollKeys & kKeyUp)
        point[1] = rc[1] - 50;
    if (scrollKeys & kKeyDown)
        point[1] = rc[3] + 50;
    const bool moving = (scrollKeys & (kKeyLeft | kKeyRight | kKeyUp | kKeyDown)) != 0;
    const double now = TheRenderHost().ProgramTime();
    // A start time of 0 means that no arrow is held, so each new hold begins its speed ramp
    // afresh.
    if (!moving)
        scrollStartTime = 0;
    else if (scrollStartTime == 0)
        scrollStartTime = now;
    // During navigation the keys do not move the camera; returning moving still makes Update
    // replay the mouse move.
    if (navMode != kNavNone)
        return moving;
    bool moved = false;
    // The speed starts at 0 and grows by 16 per unit of program time up to 8, which it reaches
    // after 0.5.
    if (moving)
        moved = view->ApplyScrollKeys(point, std::min(static_cast<float>(16 * (now - scrollStartTime)), 8.0f));
    if (scrollKeys & (kKeyZoomIn | kKeyZoomOut)) {
        if (zoomKeyStartTime == 0)
            zoomKeyStartTime = now;
        // The rate grows by 2 per unit of program time up to 8, reached after 4. The frame step
        // scales it, so the height change does not depend on the frame rate.
        float amount = std::min(static_cast<float>(2 * (now - zoomKeyStartTime)), 8.0f) * 120 * TheRenderHost().FrameStep();
        // If both zoom keys are held, zooming out wins.
        if (scrollKeys & kKeyZoomOut)
            amount = -amount;
        view->ChangeHeight(amount);
        return true;
    }
    // With no zoom key held the ramp is reset, so the next press starts slowly again.
    zoomKeyStartTime = 0;
    return moved;
}
