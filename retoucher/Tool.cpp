/*
 * Handles the mouse capture and view navigation that tools share. The mouse handlers move
 * navigationMode between 0 (the tool's own work), 1 (pan) and 2 (zoom), and OnMouseMove returns
 * true while navigation uses the movement. Starting a pan or zoom saves the view's position and
 * zoom, and drags are measured from these and capturePoint. Key handlers only set flags;
 * KeyboardNavigate acts on them when Update runs, normally from the timer.
 */
#include "retoucher/Tool.h"

#include "retoucher/App.h"
#include "retoucher/Scene.h"
#include "retoucher/TextUtils.h"
#include "retoucher/View.h"

#include "platform/window/WindowMessages.h"

namespace retoucher {

void SetToolCursor(int index)
{
    if (View* view = View::Current())
        view->SetCursor(index);
}

Color SelectionPenColor()
{
    const View* view = View::Current();
    return view ? view->SelectionPen() : Rgb(255, 0, 0);
}

// A tool deleted in mid-drag gives the mouse back here. Calling the virtual EndCapture would not
// reach a subclass's version, since that part of the object is already gone.
Tool::~Tool()
{
    if (captured) {
        Wnd::ReleaseCapture();
        if (View* view = View::Current(); view && view->HasWindow())
            view->Invalidate();
    }
}

bool Tool::LeftButtonDown()
{
    const View* view = View::Current();
    return view && (view->MouseFlags() & MK_LBUTTON);
}

bool Tool::RightButtonDown()
{
    const View* view = View::Current();
    return view && (view->MouseFlags() & MK_RBUTTON);
}

// A second call changes nothing, so capturePoint stays where the drag began. mousePoint must
// therefore be up to date before the first call.
void Tool::BeginCapture()
{
    if (captured)
        return;
    if (View* view = View::Current(); view && view->HasWindow())
        view->SetCapture();
    capturePoint = mousePoint;
    captured = true;
}

void Tool::EndCapture()
{
    if (!captured)
        return;
    // Another window may have taken the capture meanwhile; only the view's own is released.
    if (View* view = View::Current(); view && view->HasWindow() && Wnd::GetCapture() == view)
        Wnd::ReleaseCapture();
    captured = false;
    if (View* view = View::Current(); view && view->HasWindow())
        view->Invalidate();
}

// Mode 0 sets no cursor here; a subclass that wants its own overrides this.
void Tool::UpdateCursor()
{
    if (navigationMode == 1)
        SetToolCursor(kCursorPan);
    else if (navigationMode == 2)
        SetToolCursor(kCursorZoom);
}

void Tool::GetHelpText(std::wstring& text) const
{
    text = GetCommandText(2, GetCommandId());
}

bool Tool::OnLButtonDown(Point p)
{
    mousePoint = p;
    // With the right button already down this press starts the two-button zoom, so true tells a
    // subclass not to begin a stroke.
    return Navigating() || RightButtonDown();
}

// Letting go of the left button does not end navigation: a two-button zoom lasts until the right
// or middle button is released or the program is deactivated.
bool Tool::OnLButtonUp(Point p)
{
    mousePoint = p;
    return Navigating();
}

bool Tool::OnRButtonDown(Point p)
{
    mousePoint = p;
    return false;
}

bool Tool::OnMButtonDown(Point p)
{
    mousePoint = p;
    // A pan already under way keeps its saved starting position.
    if (navigationMode == 1)
        return true;
    BeginCapture();
    navigationMode = 1;
    SetToolCursor(kCursorPan);
    if (View* view = View::Current()) {
        savedPanX = view->PanX();
        savedPanY = view->PanY();
        savedZoom = view->Zoom();
    }
    return true;
}

// Ends a pan or a zoom alike and tells whether one was on. In mode 0 it leaves the capture alone,
// so a tool's own drag survives. EndCapture runs before the mode is cleared, so an override still
// sees Navigating() as true.
bool Tool::EndNavigation(bool storePoint, Point p)
{
    if (storePoint)
        mousePoint = p;
    const bool wasNavigating = Navigating();
    if (wasNavigating) {
        if (captured) {
            EndCapture();
        } else if (View* view = View::Current()) {
            // A subclass let the capture go during the navigation: start over from here.
            savedPanX = view->PanX();
            savedPanY = view->PanY();
            savedZoom = view->Zoom();
        }
        navigationMode = 0;
        UpdateCursor();
    }
    return wasNavigating;
}

bool Tool::OnMButtonUp(Point p)
{
    EndNavigation(true, p);
    return true;
}

bool Tool::OnRButtonUp(Point p)
{
    EndNavigation(true, p);
    return true;
}

bool Tool::OnAppDeactivate()
{
    return EndNavigation(false, mousePoint);
}

bool Tool::OnMouseWheel(int direction)
{
    // Zooming now would disturb savedZoom, which the running drag is measured from.
    if (Navigating())
        return false;
    View* view = View::Current();
    if (!view)
        return true;
    savedZoom = view->Zoom();
    // One wheel step is played as a vertical drag of 12 pixels between the anchor and (0, 0), its
    // sign taken from direction. savedZoom was just refreshed, so steps build on each other.
    Point anchor{0, 12 * direction};
    view->ZoomDrag({0, 0}, anchor, savedZoom);
    return true;
}

bool Tool::OnMouseMove(Point p)
{
    mousePoint = p;
    View* view = View::Current();
    if (navigationMode != 2 && LeftButtonDown() && RightButtonDown()) {
        // A stroke or drag in progress ends cleanly before the zoom takes over.
        OnLButtonUp(p);
        OnRButtonUp(p);
        // Both releases are virtual and may change the mode, so it is tested again. They also let
        // the old capture go, which lets BeginCapture take the current point as the zoom's origin.
        if (navigationMode != 2) {
            BeginCapture();
            navigationMode = 2;
            SetToolCursor(kCursorZoom);
            if (view) {
                savedPanX = view->PanX();
                savedPanY = view->PanY();
                savedZoom = view->Zoom();
            }
        }
    }
    if (navigationMode == 0) {
        UpdateCursor();
        return false;
    }
    if (!view)
        return true;
    if (navigationMode == 1)
        view->PanDrag(p, capturePoint, savedPanX, savedPanY);
    else
        view->ZoomDrag(p, capturePoint, savedZoom);
    return true;
}

namespace {
bool IsPlusKey(int key) { return key == VK_ADD || key == VK_OEM_PLUS || key == '+' || key == '='; }
bool IsMinusKey(int key) { return key == VK_SUBTRACT || key == VK_OEM_MINUS || key == '-' || key == '_'; }
} // namespace

bool Tool::OnKeyDown(int key)
{
    // A held key navigates on the view's timer.
    if (View* view = View::Current())
        view->KeepTicking();
    switch (key) {
    case VK_LEFT: keyLeft = true; return true;
    case VK_RIGHT: keyRight = true; return true;
    case VK_UP: keyUp = true; return true;
    case VK_DOWN: keyDown = true; return true;
    default: break;
    }
    if (IsPlusKey(key)) {
        keyPlus = true;
        return true;
    }
    if (IsMinusKey(key)) {
        keyMinus = true;
        return true;
    }
    return Navigating();
}

bool Tool::OnKeyUp(int key)
{
    switch (key) {
    case VK_LEFT: keyLeft = false; return true;
    case VK_RIGHT: keyRight = false; return true;
    case VK_UP: keyUp = false; return true;
    case VK_DOWN: keyDown = false; return true;
    default: break;
    }
    if (IsPlusKey(key)) {
        keyPlus = false;
        return true;
    }
    if (IsMinusKey(key)) {
        keyMinus = false;
        return true;
    }
    return Navigating();
}

bool Tool::KeyboardNavigate()
{
    if (Navigating())
        return false;
    View* view = View::Current();
    if (!view)
        return false;
    bool changed = false;
    const Rect c = view->Geometry().client;
    // The centre stands for no scrolling; a held key moves the target just outside one edge. In a
    // client area of 0 to 800, left gives x = -1 and right gives 800. With both held, right wins
    // because it is tested last.
    Point target{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
    if (keyLeft)
        target.x = c.left - 1;
    if (keyRight)
        target.x = c.right;
    if (keyUp)
        target.y = c.top - 1;
    if (keyDown)
        target.y = c.bottom;
    if (keyLeft || keyRight || keyUp || keyDown)
        changed |= view->AutoScroll(target, 4.0f);
    // "-" enlarges and "+" shrinks, as the picture's own size reads.
    if (keyMinus) {
        view->ZoomStep(true);
        changed = true;
    }
    if (keyPlus) {
        view->ZoomStep(false);
        changed = true;
    }
    return changed;
}

// Keyboard navigation runs first, then the scrolling of a tool's own drag; panning and zooming are
// left out because they move the view themselves. The result says whether either changed the view.
bool Tool::Update(bool resendMove, bool repaintNow)
{
    const bool keyed = KeyboardNavigate();
    View* view = View::Current();
    if (captured && !Navigating() && view && view->HasWindow()) {
        const Point p = view->ScreenToClient(Wnd::GetCursorPos());
        const Rect c = view->GetClientRect();
        const bool outside = p.x < c.left || p.x >= c.right || p.y < c.top || p.y >= c.bottom;
        if (outside && view->AutoScroll(p, 1.0f)) {
            // The pointer may be at rest while the picture slides beneath it, so no move message
            // would come; resending lets the tool follow to the new picture position.
            if (resendMove)
                OnMouseMove(p);
            if (repaintNow)
                view->UpdateWindow();
            return true;
        }
    }
    return keyed;
}

} // namespace retoucher
