/*
 * Collects the points of a freehand or polygon outline and fills them into a mask when the gesture
 * commits. Both tools rely on SelectTool, whose press saves the old selection and sets dragMode,
 * and whose Commit calls back into IsDegenerate and DrawShape. Freehand lasts for one drag. The
 * polygon spans many clicks with dragMode held at 2, so its later presses and releases go straight
 * to Tool, past the SelectTool code that would commit. Once the pointer has moved, the last entry
 * of its points is the moving end and the ones before it are set corners.
 */
#include "retoucher/SelectPolyTool.h"

#include "retoucher/DrawUtils.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/MaskShapes.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/View.h"

#include "platform/draw/DrawContext.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowMessages.h"

#include <cstdlib>

namespace retoucher {

void DrawPointLine(DrawContext& dc, const std::vector<Point>& points)
{
    const View* view = View::Current();
    if (!view || points.size() < 2)
        return;
    const Color pen = SelectionPenColor();
    Point last = view->ImageToScreen(float(points[0].x), float(points[0].y));
    for (size_t i = 1; i < points.size(); ++i) {
        const Point next = view->ImageToScreen(float(points[i].x), float(points[i].y));
        dc.Line(last.x, last.y, next.x, next.y, pen, 1);
        last = next;
    }
}

// Freehand.

bool SelectFreehandTool::OnLButtonDown(Point p)
{
    if (SelectTool::OnLButtonDown(p))
        return true;
    // Needed even for a press on the selection: if that ends as a click, Commit runs, and points
    // left from an earlier drag would be filled instead of the selection being cleared.
    points.clear();
    points.push_back(PointerPixel(p));
    return true;
}

bool SelectFreehandTool::OnMouseMove(Point p)
{
    if (SelectTool::OnMouseMove(p))
        return true;
    if (dragMode == 2) {
        const Point pixel = PointerPixel(p);
        if (points.empty() || points.back() != pixel)
            points.push_back(pixel);
    }
    return true;
}

bool SelectFreehandTool::OnLButtonUp(Point p)
{
    // The release point has to go in before the base call, which commits the outline.
    if (dragMode == 2 && !Navigating()) {
        const Point pixel = PointerPixel(p);
        if (points.empty() || points.back() != pixel)
            points.push_back(pixel);
    }
    return SelectTool::OnLButtonUp(p);
}

void SelectFreehandTool::DrawShape(Image& mask, uint32_t value)
{
    FillPolygon(mask, points, value);
}

void SelectFreehandTool::DrawOverlay(DrawContext& dc)
{
    if (dragMode == 2)
        DrawPointLine(dc, points);
}

OptionsDlg* SelectFreehandTool::CreateOptionsDialog()
{
    return MakePanel<SelectOptionsDlg>();
}

int SelectFreehandTool::CursorFor(int mode) const
{
    // 3021 subtract, 3022 add, 3019 replace.
    return mode == 1 ? 15 : mode == 0 ? 14 : 13;
}

// Polygon.

bool SelectPolyTool::CloseTest() const
{
    const View* view = View::Current();
    if (!InProgress() || points.size() < 3 || !view)
        return false;
    const Point a = view->ImageToScreen(float(points.front().x), float(points.front().y));
    const Point b = view->ImageToScreen(float(points.back().x), float(points.back().y));
    // Measured on screen, so the catch distance does not depend on the zoom. Offsets of 5 and 6
    // give 61 and close the polygon; 8 and 0 give 64 and do not.
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy < 64;
}

void SelectPolyTool::Close()
{
    // Commit reads points, so they are cleared after it. dragMode goes to 0 before EndCapture,
    // whose override would otherwise keep the polygon open during navigation.
    Commit();
    points.clear();
    dragMode = 0;
    EndCapture();
    RepaintView();
}

bool SelectPolyTool::OnLButtonDown(Point p)
{
    const bool later = InProgress();
    if (!later)
        points.clear();
    if (later) {
        // Later clicks of the same polygon keep the selection saved at its first click.
        if (Tool::OnLButtonDown(p))
            return true;
    } else if (SelectTool::OnLButtonDown(p)) {
        return true;
    }
    if (dragMode != 2)
        return true; // a press on the selection moves it
    // The moving end becomes a corner, and the pixel is pushed again as the new moving end: with A
    // set and the pointer at B, {A, B} becomes {A, B, B}.
    const Point pixel = PointerPixel(p);
    if (!points.empty())
        points.back() = pixel;
    Constrain();
    if (CloseTest())
        Close();
    else
        points.push_back(pixel);
    UpdateCursor();
    return true;
}

bool SelectPolyTool::OnMouseMove(Point p)
{
    if (SelectTool::OnMouseMove(p) || !InProgress())
        return true;
    const Point pixel = PointerPixel(p);
    while (points.size() < 2)
        points.push_back(pixel);
    points.back() = pixel;
    Constrain();
    // SelectTool::OnMouseMove chose its cursor with the old end point; CloseTest needs the new
    // one.
    UpdateCursor();
    return true;
}

bool SelectPolyTool::OnLButtonUp(Point p)
{
    if (InProgress())
        return Tool::OnLButtonUp(p);
    return SelectTool::OnLButtonUp(p);
}

bool SelectPolyTool::OnLButtonDblClk(Point p)
{
    mousePoint = p;
    // Four points are three set corners plus the moving end; the first press of the double click
    // has already added its corner.
    if (points.size() >= 4 && captured)
        Close();
    UpdateCursor();
    return true;
}

bool SelectPolyTool::OnRButtonDown(Point p)
{
    if (InProgress() && !Navigating()) {
        mousePoint = p;
        Close();
        return true;
    }
    return SelectTool::OnRButtonDown(p);
}

bool SelectPolyTool::OnMButtonDown(Point p)
{
    // The polygon survives the pan.
    capturePoint = mousePoint = p;
    return Tool::OnMButtonDown(p);
}

void SelectPolyTool::EndCapture()
{
    // A pan inside an open polygon must not reset dragMode, or the next click would start a new
    // polygon.
    if (Navigating() && InProgress())
        return;
    SelectTool::EndCapture();
}

bool SelectPolyTool::OnKeyDown(int key)
{
    if (SelectTool::OnKeyDown(key) || !InProgress())
        return true;
    if (key != VK_BACK)
        return false;
    // Drops the moving end and reuses the last corner as the new one, which undoes one click: {A,
    // B, C, end} becomes {A, B, end}. With just the first corner set, the whole polygon is
    // cancelled.
    if (points.size() > 2) {
        points.pop_back();
        points.back() = PointerPixel(mousePoint);
        RepaintView();
    } else {
        Cancel();
    }
    return true;
}

void SelectPolyTool::Cancel()
{
    points.clear();
    SelectTool::Cancel();
}

void SelectPolyTool::Constrain()
{
    const EditorSettings* settings = EditorSettings::Current();
    const bool settingAdds = settings && settings->selectionMode == 0;
    // Shift held at the press already means add, so it does not constrain as well, unless add is
    // the setting's own mode.
    if ((combineMode == 0 && !settingAdds) || !InProgress())
        return;
    if (points.size() < 2 || !(HeldModifierFlags() & MK_SHIFT))
        return;
    ConstrainDrag(points[points.size() - 2], points.back());
}

void SelectPolyTool::DrawShape(Image& mask, uint32_t value)
{
    FillPolygon(mask, points, value);
}

void SelectPolyTool::DrawOverlay(DrawContext& dc)
{
    if (InProgress())
        DrawPointLine(dc, points);
}

OptionsDlg* SelectPolyTool::CreateOptionsDialog()
{
    return MakePanel<SelectOptionsDlg>();
}

int SelectPolyTool::CursorFor(int mode) const
{
    // 3025 subtract, 3026 add, 3023 replace (3024 where a click would close the polygon).
    if (mode == 1)
        return 11;
    if (mode == 0)
        return 10;
    return CloseTest() ? 12 : 9;
}

} // namespace retoucher
