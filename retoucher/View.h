#pragma once

// The child window of the main frame that shows the picture: scaled and panned over a neutral
// background with a shadow, a checkerboard (or a chosen colour) under transparent pixels, the
// animated selection outline and the current tool's overlay. It owns zoom and pan, converts
// between window and picture coordinates, and hands its mouse and keys to the application.
#include "retoucher/Control.h"
#include "retoucher/Scene.h"

#include "platform/window/Wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class ScrollBar;

namespace retoucher {

// One scroll bar of the view for a pan limit: hidden at a limit of at most 1, else range
// 0..999 with the page and the position of the pan.
struct ScrollBarState
{
    bool shown = false;
    int page = 0;
    int position = 0;
};
ScrollBarState ScrollStateFor(float limit, float pan, float zoom);
// The position after a scroll code (line -10/+10, page -100/+100, thumb tracking the thumb);
// -1 for codes that are ignored.
int ScrollPositionAfter(unsigned code, int thumb, int position);
// The pan of a scroll position q (limited to 0..1000 - page), limited to -limit..limit.
float PanFromScroll(int q, int page, float limit);

class Image;

// The view's geometry without its window: what the conversions and limits need.
struct ViewGeometry
{
    int pictureWidth = 0;
    int pictureHeight = 0;
    Rect client;
    float zoom = 1.0f;
    float panX = 0, panY = 0;
    float panLimitX = 0, panLimitY = 0;
    float fitScale = 1.0f;

    bool HasPicture() const { return pictureWidth > 0 && pictureHeight > 0; }
    void ComputeFitScale();
    void ClampZoom();
    void ClampPan();
    PointF ImageToScreenF(float px, float py) const;
    Point ImageToScreen(float px, float py) const;
    PointF ScreenToImageF(float sx, float sy) const;
    Point ScreenToImage(int sx, int sy) const;
    Rect ImageRectToScreen(const Rect& r) const;
};

class View : public Wnd, public Control
{
public:
    explicit View(ObjectHandle handle);
    ~View() override;

    static View* Current();
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Control::IsKindOf(classId); }

    bool Create(Wnd* parent, const Rect& rect);

    void ComputeFitScale();
    void ClampZoom();
    void ClampPan();
    void UpdateScrollBars();
    void SetZoom(float z);
    // 10 % of the zoom up (in) or down.
    void ZoomStep(bool in);
    // The anchor follows the pointer when it wraps to the opposite edge.
    void ZoomDrag(Point point, Point& anchor, float startZoom);
    void PanDrag(Point point, Point& anchor, float startPanX, float startPanY);
    bool AutoScroll(Point point, float speed);
    void CenterOn(const Rect& rect);
    void SetCursor(int cursorIndex);

    Point ImageToScreen(float px, float py) const;
    PointF ImageToScreenF(float px, float py) const;
    Point ScreenToImage(Point p) const;
    PointF ScreenToImageF(Point p) const;
    Rect ImageRectToScreen(const Rect& r) const;

    // The geometry of the open picture in this window (sizes updated).
    ViewGeometry& Geometry();
    float Zoom() const { return m_geometry.zoom; }
    float FitScale() const { return m_geometry.fitScale; }
    float PanX() const { return m_geometry.panX; }
    float PanY() const { return m_geometry.panY; }
    unsigned MouseFlags() const { return m_mouseFlags; }
    bool PointerInside() const;

    // The pulsing colour of the selection outline and of the shapes being drawn.
    // The marching-ants colour of this moment; a frame drawn with it repaints as it steps.
    Color SelectionPen() const;
    // Input, a capture or an animated frame: the tool timer runs (again). After a second with
    // nothing for it to do it stops, so an idle editor is not woken 50 times a second.
    void KeepTicking();
    // The whole client area: background, picture, outline and the tool's overlay.
    void OnDraw(DrawContext& dc);

    // Outline offset while a selection is dragged (picture points).
    Point outlineStart{0, 0}, outlineEnd{0, 0};
    float tickTime = 0;
    // Whether the last frame drew with the animated pen, and the pen step it drew with: an idle
    // view with nothing animated is not redrawn by the timer.
    mutable bool m_penDrawn = false;
    mutable int m_penStep = -1;
    bool m_ticking = false;
    int m_idleTicks = 0;
    float autoScrollStep = 0.05f;

protected:
    void OnPaint(DrawContext& dc) override;
    void OnSize(int cx, int cy) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnRButtonUp(unsigned flags, Point point) override;
    void OnMButtonDown(unsigned flags, Point point) override;
    void OnMButtonUp(unsigned flags, Point point) override;
    bool OnMouseWheel(unsigned flags, int delta, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnTimer(int id) override;
    bool OnSetCursor() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    using Control::OnMessage;

private:
    void Tick();
    void SyncPicture();

    ViewGeometry m_geometry;
    int m_cursor = 0;
    unsigned m_mouseFlags = 0;
    bool m_forwardingKey = false;
    uint64_t m_outlineVersion = ~uint64_t(0);
    std::vector<OutlineSegment> m_screenOutline;
    std::unique_ptr<ScrollBar> m_hBar;
    std::unique_ptr<ScrollBar> m_vBar;
};

// Schedules a repaint of the view, when there is one.
void RepaintView();

// Key pixels of the frame become the checkerboard (back colour 0) or the solid colour (0x010101
// stands for black); the squares are anchored at the origin.
void FillKeyBackground(Image& frame, Point origin, uint32_t backColor);

} // namespace retoucher
