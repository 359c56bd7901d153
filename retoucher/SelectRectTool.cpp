/*
 * Turns a drag into a box between anchor and corner and writes it into the mask as a rectangle or
 * an ellipse. The press sets both points, each drawing move updates corner, and SelectTool's
 * Commit calls DrawShape at the release. The ellipse tool changes just the drawing and inherits
 * the drag, the constraint and the click test.
 */
#include "retoucher/SelectRectTool.h"

#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/MaskShapes.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/View.h"

#include "platform/draw/DrawContext.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cstdlib>

namespace retoucher {

bool SelectRectTool::OnLButtonDown(Point p)
{
    if (SelectTool::OnLButtonDown(p))
        return true;
    anchor = corner = PointerPixel(p);
    Constrain();
    return true;
}

bool SelectRectTool::OnMouseMove(Point p)
{
    if (SelectTool::OnMouseMove(p))
        return true;
    if (dragMode == 2) {
        corner = PointerPixel(p);
        Constrain();
    }
    return true;
}

void SelectRectTool::Constrain()
{
    const EditorSettings* settings = EditorSettings::Current();
    const bool settingAdds = settings && settings->selectionMode == 0;
    // Shift squares the box unless it already chose the add mode at the press. The shorter side
    // wins: offsets 10 and -4 become 4 and -4.
    if ((HeldModifierFlags() & MK_SHIFT) && (combineMode != 0 || settingAdds)) {
        int dx = corner.x - anchor.x, dy = corner.y - anchor.y;
        auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
        if (std::abs(dx) >= std::abs(dy))
            dx = std::abs(dy) * sign(dx);
        else
            dy = std::abs(dx) * sign(dy);
        corner = {anchor.x + dx, anchor.y + dy};
    }
    // Equal coordinates would give an empty box, so corner moves one pixel on: a press at (5, 5)
    // spans to (6, 6).
    if (corner.x == anchor.x)
        ++corner.x;
    if (corner.y == anchor.y)
        ++corner.y;
}

bool SelectRectTool::IsDegenerate() const
{
    // Compares window positions, not picture pixels, so at high zoom a drag inside one pixel still
    // counts as a shape.
    return std::abs(mousePoint.x - capturePoint.x) < 2 && std::abs(mousePoint.y - capturePoint.y) < 2;
}

Rect SelectRectTool::ShapeRect() const
{
    // Ordering the corners lets the drag run in any direction: anchor x 10 and corner x 7 give 7
    // to 10, which is columns 7 to 9.
    return {std::min(anchor.x, corner.x), std::min(anchor.y, corner.y), std::max(anchor.x, corner.x),
            std::max(anchor.y, corner.y)};
}

void SelectRectTool::DrawShape(Image& mask, uint32_t value)
{
    const Rect r = ShapeRect();
    const int right = std::max(r.right, r.left + 1), bottom = std::max(r.bottom, r.top + 1);
    // Clipped to the mask, as a row or column outside it has no pixel to write.
    for (int y = std::max(r.top, 0); y < std::min(bottom, mask.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(right, mask.Width()); ++x)
            mask.Row(y)[x] = value;
}

Rect SelectRectTool::OverlayRect() const
{
    const View* view = View::Current();
    if (!view)
        return {};
    const Point a = view->ImageToScreen(float(anchor.x), float(anchor.y));
    const Point b = view->ImageToScreen(float(corner.x), float(corner.y));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

void SelectRectTool::DrawOverlay(DrawContext& dc)
{
    if (!View::Current() || dragMode != 2 || IsDegenerate())
        return;
    dc.FrameRect(OverlayRect(), SelectionPenColor(), 1);
}

OptionsDlg* SelectRectTool::CreateOptionsDialog()
{
    return MakePanel<SelectOptionsDlg>();
}

void SelectEllipseTool::DrawShape(Image& mask, uint32_t value)
{
    FillEllipse(mask, ShapeRect(), value);
}

void SelectEllipseTool::DrawOverlay(DrawContext& dc)
{
    if (!View::Current() || dragMode != 2)
        return;
    dc.FrameEllipse(OverlayRect(), SelectionPenColor(), false);
}

int SelectRectTool::CursorFor(int mode) const
{
    // 3049 subtract, 3048 add, 3047 replace.
    return mode == 1 ? 7 : mode == 0 ? 6 : 5;
}

} // namespace retoucher
