#pragma once

// The child window of the view in which the device draws. It keeps the view's render target
// set at its client size and the viewport rectangle that picking and projection use, and offers
// every mouse and key event to the program's input listeners (through the render host, which
// answers true when one consumed the event; input is dropped while the program ends).
#include "platform/window/Wnd.h"

#include <cstdint>

class Cursor;
class Device;
class RenderTarget;

class Viewport : public Wnd
{
public:
    enum Message { kLButtonDown, kLButtonUp, kMButtonDown, kMButtonUp, kRButtonDown, kRButtonUp, kMouseMove,
                   kKeyDown, kKeyUp };

    Viewport();
    ~Viewport() override;

    // The window over the parent's rectangle (widened to 16 x 16 at least). Without a device
    // yet, makes the one device: on the window where the platform has GPU windows, else off
    // screen. The viewport then owns it.
    bool Create(Wnd* parent, const Rect& rect);
    // The client size changed: target set and viewport rectangle follow (16 x 16 at least).
    void Resize(int width, int height);
    // The client size the layout gives, known at once (at least 16 x 16): the window's own resize,
    // which brings the target set along, may come later, and the view's camera must not wait.
    void SetClientSize(int width, int height);
    // A drag's cursor that left the window comes back at the opposite edge; jump is how far it
    // moved (0, 0 when it stayed).
    void WrapCursor(int jump[2], int point[2]);
    // Puts the cursor at a client point (where the window exists); this frame's queued mouse
    // messages then carry that point instead of their older positions.
    void PlaceCursor(const int point[2]);
    // Gives the target sets back (before the device goes).
    void ReleaseTarget();
    // The set a moving camera's frames are drawn in: half the window's size each way, its
    // picture stretched over the window's output. Made on first use; null without a target set.
    RenderTarget* MovingTarget();
    // A close request that reaches the drawing window closes the program the normal way: it
    // goes on to the main window.
    void OnClose();

    // The current tool's cursor; applied at once when the cursor is over the window, which then
    // answers the cursor it replaced (else null).
    const Cursor* SetCursor(const Cursor* cursor);

    // Input routing (also what the window's handlers call).
    bool RouteMouse(int message, int x, int y);
    bool RouteWheel(int delta);
    bool RouteKey(int message, int key);

    const Cursor* toolCursor = nullptr;
    RenderTarget* renderTarget = nullptr;
    RenderTarget* movingTarget = nullptr;
    int32_t clientRect[4] = {0, 0, 16, 16};
    float d3dViewport[6] = {0, 0, 0, 0, 0, 0};
    // A warped cursor recorded in this frame replaces the positions of older queued messages.
    int32_t warpedPoint[2] = {0, 0};
    uint64_t warpedFrame = ~uint64_t(0);
    static inline uint64_t frameNumber = 0;
    Device* ownedDevice = nullptr;

protected:
    void OnSize(int cx, int cy) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnRButtonUp(unsigned flags, Point point) override;
    void OnMButtonDown(unsigned flags, Point point) override;
    void OnMButtonUp(unsigned flags, Point point) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnPaint(DrawContext& dc) override;
    bool OnSetCursor() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
};
