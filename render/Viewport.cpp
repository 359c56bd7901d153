/*
 * Ties one child window to the device's render target sets and passes its input on to the render
 * host. Size changes run through Resize, which updates the client rectangle, has the device resize
 * and then builds a new target set; the half-size moving set is made again when next asked for.
 * Window handlers for mouse and keys do little more than call the Route methods. A cursor position
 * recorded for the current frame is shared by the cursor and mouse code, and holds until
 * frameNumber changes.
 */
#include "render/Viewport.h"

#include "core/WaitCursor.h"
#include "platform/window/Cursor.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/View.h"

#include <algorithm>

Viewport::Viewport() = default;

Viewport::~Viewport()
{
    // The device draws on the window: it goes first.
    ReleaseTarget();
    // Null when the device already existed at Create; only a device made by this viewport is
    // deleted here.
    delete ownedDevice;
    DestroyWindow();
}

void Viewport::ReleaseTarget()
{
    // Both pointers end up null, so a second call does nothing; Resize and the destructor both
    // rely on this.
    for (RenderTarget** set : {&renderTarget, &movingTarget}) {
        if (*set) {
            (*set)->Release();
            delete *set;
            *set = nullptr;
        }
    }
}

RenderTarget* Viewport::MovingTarget()
{
    if (!renderTarget || !g_Device)
        return nullptr;
    // A 1280 x 720 set gives 640 x 360; a side never goes below 16, so 20 gives 16 rather than 10.
    const int32_t size[2] = {std::max(renderTarget->size[0] / 2, 16), std::max(renderTarget->size[1] / 2, 16)};
    // The moving set draws into the main set's output, so it is stale as soon as that output or
    // its size differs. It is then dropped and built again below.
    if (movingTarget && (movingTarget->outputView != renderTarget->outputView ||
                         movingTarget->outputSize[0] != renderTarget->size[0] ||
                         movingTarget->outputSize[1] != renderTarget->size[1])) {
        movingTarget->Release();
        delete movingTarget;
        movingTarget = nullptr;
    }
    if (!movingTarget) {
        movingTarget = new RenderTarget();
        movingTarget->Create(size, renderTarget->outputView, true);
        // The set's own size is the half size; these fields keep the full size that the check
        // above compares on the next call.
        movingTarget->outputSize[0] = renderTarget->size[0];
        movingTarget->outputSize[1] = renderTarget->size[1];
    }
    return movingTarget;
}

bool Viewport::Create(Wnd* parent, const Rect& rect)
{
    Rect r = rect;
    r.right = std::max(r.right, r.left + 16);
    r.bottom = std::max(r.bottom, r.top + 16);
    clientRect[0] = 0;
    clientRect[1] = 0;
    clientRect[2] = r.right - r.left;
    clientRect[3] = r.bottom - r.top;
    if (!CreateChild(parent, r, 0, kWndVisible))
        return false;
    // A device that already exists is shared, and ownedDevice stays null.
    if (!g_Device) {
        ownedDevice = new Device();
        ownedDevice->Create(GpuSurfacesAvailable() ? CreateGpuSurface() : nullptr);
    }
    if (g_Device && !renderTarget) {
        // A small first set, so that renderTarget exists before a size arrives; Resize replaces it
        // with one of the client size.
        const int32_t size[2] = {8, 8};
        renderTarget = new RenderTarget();
        renderTarget->Create(size, g_Device->backBufferView, true);
    }
    return true;
}

void Viewport::SetClientSize(int width, int height)
{
    const int w = std::max(width, 16), h = std::max(height, 16);
    clientRect[0] = clientRect[1] = 0;
    clientRect[2] = w;
    clientRect[3] = h;
    // Origin, width and height, then the depth range 0 to 1. A requested 10 x 300 is stored as 16
    // x 300, the same as clientRect.
    const float vp[6] = {0, 0, float(w), float(h), 0, 1};
    std::copy(vp, vp + 6, d3dViewport);
}

void Viewport::Resize(int width, int height)
{
    if (TheRenderHost().ShuttingDown())
        return;
    SetClientSize(width, height);
    // Taken from clientRect rather than the arguments, since SetClientSize has raised them to the
    // minimum.
    const int w = clientRect[2], h = clientRect[3];
    if (!g_Device)
        return;
    g_Device->Resize();
    ReleaseTarget();
    const int32_t size[2] = {w, h};
    renderTarget = new RenderTarget();
    // Off screen (no window) the device has no back buffer: the set draws into its own output.
    renderTarget->Create(size, g_Device->window ? g_Device->backBufferView : nullptr, true);
    // With an output view filled in off screen too, MovingTarget can hand it on without a case of
    // its own.
    if (!renderTarget->outputView)
        renderTarget->outputView = renderTarget->ldrA.target;
    // The cameras' contexts may still point to the set just deleted. Clearing the pointer and the
    // size keeps them from using it.
    if (View* view = View::Current()) {
        for (ViewCamera& camera : view->cameras) {
            camera.renderContext->target = nullptr;
            camera.renderContext->size[0] = camera.renderContext->size[1] = 0;
        }
    }
}

// Each axis wraps on its own, and a point exactly on an edge stays. In a window from y = 100 to
// 500, a cursor at screen y 510 goes to 100 and jump[1] is -410. The point is passed in and
// returned in client coordinates, while the jump is measured on the screen.
void Viewport::WrapCursor(int jump[2], int point[2])
{
    jump[0] = jump[1] = 0;
    if (!HasWindow())
        return;
    const Rect r = GetWindowRect();
    const Point old = ClientToScreen({point[0], point[1]});
    Point p = old;
    if (p.y > r.bottom)
        p.y = r.top;
    else if (p.y < r.top)
        p.y = r.bottom;
    if (p.x > r.right)
        p.x = r.left;
    else if (p.x < r.left)
        p.x = r.right;
    jump[0] = p.x - old.x;
    jump[1] = p.y - old.y;
    const Point back = ScreenToClient(p);
    point[0] = back.x;
    point[1] = back.y;
    if (jump[0] != 0 || jump[1] != 0) {
        warpedPoint[0] = back.x;
        warpedPoint[1] = back.y;
        warpedFrame = frameNumber;
    }
}

void Viewport::PlaceCursor(const int point[2])
{
    if (!HasWindow())
        return;
    Wnd::SetCursorPos(ClientToScreen({point[0], point[1]}));
    warpedPoint[0] = point[0];
    warpedPoint[1] = point[1];
    // Marks the point as valid for this frame only; RouteMouse and SetCursor compare this number
    // with frameNumber.
    warpedFrame = frameNumber;
}

const Cursor* Viewport::SetCursor(const Cursor* cursor)
{
    // Stored before any early return, so OnSetCursor shows the new tool's cursor later even if the
    // pointer is elsewhere now.
    toolCursor = cursor;
    if (!HasWindow())
        return nullptr;
    // After a warp in this frame the recorded point decides, not the position the system reports.
    Point p = warpedFrame == frameNumber ? Point{warpedPoint[0], warpedPoint[1]} : ScreenToClient(GetCursorPos());
    const Rect client = GetClientRect();
    if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom)
        return nullptr;
    const Cursor* previous = CurrentCursor();
    ::SetCursor(cursor);
    return previous;
}

bool Viewport::OnSetCursor()
{
    // While the program waits (or a screenshot renders) the wait cursor stays, whatever the tool
    // wants. Made once and kept to the end: cursors outlive no window system.
    static const Cursor* wait = Cursor::System(Cursor::Shape::Wait).release();
    ::SetCursor(WaitCursorCount > 0 || View::OffscreenRenders() > 0 ? wait : toolCursor);
    return true;
}

bool Viewport::RouteMouse(int message, int x, int y)
{
    RenderHost& host = TheRenderHost();
    if (host.ShuttingDown())
        return false;
    // Applies to button messages as well as moves. The initial warpedFrame is the largest 64-bit
    // value, so nothing matches before the first warp.
    if (warpedFrame == frameNumber) {
        // Messages queued before this frame's warp carry stale coordinates.
        x = warpedPoint[0];
        y = warpedPoint[1];
    }
    return host.OfferMouse(message, x, y);
}

bool Viewport::RouteWheel(int delta)
{
    RenderHost& host = TheRenderHost();
    if (host.ShuttingDown())
        return true;
    // Only the direction is passed on: a delta of 240 counts as 1, the same as 120. The wheel is
    // reported as handled even when delta is 0 or the program is ending.
    if (delta != 0)
        host.OfferWheel(delta < 0 ? -1 : 1);
    return true;
}

bool Viewport::RouteKey(int message, int key)
{
    RenderHost& host = TheRenderHost();
    if (host.ShuttingDown())
        return false;
    return host.OfferKey(message, key);
}

void Viewport::OnSize(int cx, int cy) { Resize(cx, cy); }
void Viewport::OnLButtonDown(unsigned, Point point) { RouteMouse(kLButtonDown, point.x, point.y); }
void Viewport::OnLButtonUp(unsigned, Point point) { RouteMouse(kLButtonUp, point.x, point.y); }
void Viewport::OnRButtonDown(unsigned, Point point) { RouteMouse(kRButtonDown, point.x, point.y); }
void Viewport::OnRButtonUp(unsigned, Point point) { RouteMouse(kRButtonUp, point.x, point.y); }
void Viewport::OnMButtonDown(unsigned, Point point) { RouteMouse(kMButtonDown, point.x, point.y); }
void Viewport::OnMButtonUp(unsigned, Point point) { RouteMouse(kMButtonUp, point.x, point.y); }
bool Viewport::OnMouseWheel(unsigned, int delta, Point) { return RouteWheel(delta); }

void Viewport::OnMouseMove(unsigned, Point point)
{
    // Focus follows the mouse, but never away from a modal dialog or another program.
    if (!HasFocus() && IsAppActive() && !ModalDialogActive())
        SetFocus();
    RouteMouse(kMouseMove, point.x, point.y);
}

bool Viewport::OnKeyDown(int key) { return RouteKey(kKeyDown, key); }
bool Viewport::OnKeyUp(int key) { return RouteKey(kKeyUp, key); }

void Viewport::OnPaint(DrawContext& dc)
{
    // The device draws the frames; the view renders one when the window shows again.
    (void)dc;
    if (View* view = View::Current())
        view->RenderFrame();
}

void Viewport::OnClose()
{
    // Posted, not sent, so this handler returns before the main window acts on it. The test
    // against this window keeps it from posting the close to itself over and over.
    if (Wnd* frame = Wnd::FromHandle(MainWindow()); frame && frame != this)
        frame->PostMessage(WM_CLOSE, 0, 0);
}

intptr_t Viewport::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // Caught before the base class sees it, so a close request does not get its default handling
    // for this child window.
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}
