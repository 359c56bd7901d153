/*
 * Lets the user drag a rectangle over the picture and zooms the view so that it fills the window;
 * a click only centres. Both corners are kept in picture pixels from button down to button up and
 * turned back into screen points for each overlay. The base Tool sees most input first, and what
 * it consumes doesn't reach the drag. Escape, another button or deactivation ends the drag with
 * zoom and pan unchanged.
 */
#include "retoucher/ZoomRectTool.h"

#include "retoucher/View.h"

#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>

namespace retoucher {

namespace {
Point PixelUnder(Point p)
{
    const View* view = View::Current();
    return view ? view->ScreenToImage(p) : p;
}
// The zoom at which the dragged pixels (corners included) fill the view; a click, or a drag
// of a few screen pixels, keeps the zoom and only centres.
bool ZoomOnto(View& view, const Rect& pixels)
{
    ViewGeometry& g = view.Geometry();
    g.ComputeFitScale();
    const float w = float(pixels.right - pixels.left + 1), h = float(pixels.bottom - pixels.top + 1);
    // A drag is too small only when both sides are under 4 screen pixels, so a long thin one still
    // zooms.
    if (!g.HasPicture() || g.fitScale <= 0 || (w * g.fitScale * g.zoom < 4 && h * g.fitScale * g.zoom < 4))
        return false;
    // Replaces the zoom, as w * fitScale is the size at zoom 1. For 200 x 100 pixels, a fit scale
    // of 0.5 and a client of 800 x 600 it is min(8, 12) = 8.
    g.zoom = std::min(float(g.client.Width()) / (w * g.fitScale), float(g.client.Height()) / (h * g.fitScale));
    g.ClampZoom();
    return true;
}
} // namespace

bool ZoomRectTool::OnLButtonDown(Point p)
{
    if (Tool::OnLButtonDown(p))
        return true;
    dragging = true;
    BeginCapture();
    anchor = corner = PixelUnder(p);
    UpdateCursor();
    return true;
}

bool ZoomRectTool::OnMouseMove(Point p)
{
    if (Tool::OnMouseMove(p) || !dragging)
        return true;
    corner = PixelUnder(p);
    Update(false, false);
    UpdateCursor();
    RepaintView();
    return true;
}

bool ZoomRectTool::OnLButtonUp(Point p)
{
    if (Tool::OnLButtonUp(p))
        return true;
    if (dragging) {
        corner = PixelUnder(p);
        EndCapture();
        // Sorts the corners, as a drag may run in any direction.
        const Rect r{std::min(anchor.x, corner.x), std::min(anchor.y, corner.y), std::max(anchor.x, corner.x),
                     std::max(anchor.y, corner.y)};
        if (View* view = View::Current()) {
            // A drag centres the dragged pixels' area (its far edges past the last pixels), a
            // click the pixel's corner.
            view->CenterOn(ZoomOnto(*view, r) ? Rect{r.left, r.top, r.right + 1, r.bottom + 1} : r);
            RepaintView();
        }
    }
    UpdateCursor();
    return true;
}

void ZoomRectTool::Cancel()
{
    if (!dragging)
        return;
    EndCapture();
    RepaintView();
}

void ZoomRectTool::EndCapture()
{
    // Falls together with the capture, which stops the overlay and the timer's repaints.
    dragging = false;
    Tool::EndCapture();
}

bool ZoomRectTool::OnMButtonDown(Point p)
{
    Cancel();
    return Tool::OnMButtonDown(p);
}

bool ZoomRectTool::OnRButtonDown(Point p)
{
    Cancel();
    return Tool::OnRButtonDown(p);
}

bool ZoomRectTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    UpdateCursor();
    if (key == VK_ESCAPE) {
        // Escape is consumed even when no drag is running.
        Cancel();
        return true;
    }
    return false;
}

bool ZoomRectTool::OnAppDeactivate()
{
    if (Tool::OnAppDeactivate())
        return true;
    Cancel();
    return false;
}

void ZoomRectTool::UpdateCursor()
{
    if (Navigating())
        Tool::UpdateCursor();
    else
        SetToolCursor(kCursorZoom);
}

void ZoomRectTool::DrawOverlay(DrawContext& dc)
{
    const View* view = View::Current();
    if (!view || !dragging)
        return;
    const Point a = view->ImageToScreen(float(anchor.x), float(anchor.y));
    const Point b = view->ImageToScreen(float(corner.x), float(corner.y));
    // The far edges are exclusive, so a drag within one pixel still shows a dot.
    dc.FrameRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1},
                 SelectionPenColor(), 1);
}

void ZoomRectTool::OnTimer()
{
    Update(true, false);
    if (dragging)
        RepaintView();
}

} // namespace retoucher
