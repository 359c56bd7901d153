/*
 * Works out pixels, rectangles and pointer positions for its callers and keeps no state between
 * calls. The bitmap functions cut out the wanted part first and then alter that copy, so the
 * source bitmap is left alone. The grip functions share one point order, which the hit test turns
 * into the edges to move. The last two functions go through screen coordinates to compare or shift
 * places in windows.
 */
#include "retoucher/DrawUtils.h"

#include "core/ImageAdjust.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/Cursor.h"
#include "platform/window/Wnd.h"
#include "retoucher/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace retoucher {

void AdjustImageColors(const uint32_t* source, uint32_t* destination, int width, int height, int sourceStride,
                       int destinationStride, int brightness, int contrast, int saturation, int hue)
{
    ::AdjustImageColors(source, destination, width, height, sourceStride, destinationStride, brightness, contrast,
                        saturation, hue, 0, true);
}

void DrawTransparentBitmap(DrawContext& dc, const DrawBitmap& bitmap, int x, int y, const Rect& source,
                           uint32_t transparent)
{
    DrawBitmap part = bitmap.Copy(source);
    if (part.IsNull())
        return;
    // A COLORREF has red in its low byte and these pixels have blue there, so the outer bytes
    // swap: 0x0000FF becomes 0xFF0000.
    const uint32_t key = (transparent & 0xFF) << 16 | (transparent & 0xFF00) | (transparent >> 16 & 0xFF);
    for (int row = 0; row < part.Height(); ++row) {
        auto* pixels = reinterpret_cast<uint32_t*>(part.Row(row));
        // The comparison leaves out the fourth byte. Matches become fully transparent, and the
        // rest are forced opaque whatever their fourth byte held.
        for (int i = 0; i < part.Width(); ++i)
            pixels[i] = (pixels[i] & 0xFFFFFF) == key ? 0 : pixels[i] | 0xFF000000u;
    }
    dc.AlphaBlend(x, y, part, {0, 0, part.Width(), part.Height()});
}

void DrawBitmapScaled(DrawContext& dc, const DrawBitmap& bitmap, int sourceWidth, int sourceHeight,
                      const Rect& destination, const Rect* source, bool sharpen)
{
    const Rect part = source ? *source : Rect{0, 0, sourceWidth, sourceHeight};
    const int dw = destination.Width(), dh = destination.Height();
    if (part.Width() == dw && part.Height() == dh) {
        dc.Blit(destination.left, destination.top, bitmap, part);
        return;
    }
    const DrawBitmap piece = bitmap.Copy(part);
    if (piece.IsNull() || dw < 1 || dh < 1)
        return;
    DrawBitmap scaled = piece.Scaled(dw, dh);
    if (scaled.IsNull())
        return;
    // The stride is measured between rows 0 and 1, so a single-row result is not sharpened.
    if (sharpen && part.Width() < dw && part.Height() < dh && dh > 1) {
        const int stride = int((scaled.Row(1) - scaled.Row(0)) / 4);
        SharpenPixels(reinterpret_cast<uint32_t*>(scaled.Row(0)), dw, dh, stride, 20);
    }
    dc.Blit(destination.left, destination.top, scaled, {0, 0, dw, dh});
}

void GetHandlePoints(const Rect& r, Point points[8])
{
    // Integer halves: edges at 0 and 5 put the centre at 2.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const Point p[8] = {{r.left, r.top},     {cx, r.top},      {r.right, r.top}, {r.right, cy},
                        {r.right, r.bottom}, {cx, r.bottom}, {r.left, r.bottom}, {r.left, cy}};
    std::copy(p, p + 8, points);
}

bool HitTestHandles(const Rect& rect, Point point, int radius, HandleEdges& edges)
{
    // Indexed in the order of GetHandlePoints; the two must change together.
    static const HandleEdges kEdges[8] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0},
                                          {0, 0, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 0}};
    Point points[8];
    GetHandlePoints(rect, points);
    int best = -1;
    // Squared distances save the root. With radius 5, a point 3 across and 4 down from a grip
    // gives 25, which is not below 25 and misses.
    double bestDistance = double(radius) * radius;
    for (int i = 0; i < 8; ++i) {
        const double dx = double(point.x) - points[i].x, dy = double(point.y) - points[i].y;
        const double d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0)
        return false;
    edges = kEdges[best];
    return true;
}

void ConstrainDrag(Point anchor, Point& point)
{
    int dx = point.x - anchor.x, dy = point.y - anchor.y;
    if (dx == 0 || dy == 0)
        return;
    int ax = std::abs(dx), ay = std::abs(dy);
    // The ratio picks the direction: (30, -20) gives 1.5 and becomes (30, -30), while (30, 10)
    // gives 3 and becomes (30, 0). A ratio of exactly 2 goes horizontal, exactly 0.5 vertical.
    const double r = double(ax) / ay;
    if (r > 0.5 && r < 2) {
        ax = ay = std::max(ax, ay);
    } else if (ay < ax) {
        ay = 0;
    } else {
        ax = 0;
    }
    point = {anchor.x + (dx > 0 ? ax : -ax), anchor.y + (dy > 0 ? ay : -ay)};
}

bool MoveChildWindow(Wnd* parent, Wnd* child, const Rect& wanted, bool repaint)
{
    if (!parent || !child)
        return false;
    const Rect client = child->GetClientRect();
    // The child's client corners pass through screen coordinates into the parent's client
    // coordinates, in which the wanted place is given.
    const Point topLeft = parent->ScreenToClient(child->ClientToScreen({client.left, client.top}));
    const Point bottomRight = parent->ScreenToClient(child->ClientToScreen({client.right, client.bottom}));
    if (topLeft.x == wanted.left && topLeft.y == wanted.top && bottomRight.x == wanted.right &&
        bottomRight.y == wanted.bottom)
        return false;
    child->MoveWindow(wanted, repaint);
    return true;
}

Point KeepCursorInWindow(Wnd* window, Point& point, bool horizontal, bool vertical)
{
    if (!window || (!horizontal && !vertical))
        return {0, 0};
    const Rect r = window->GetWindowRect();
    const Point old = window->ClientToScreen(point);
    Point now = old;
    // The tests are strict, so a cursor put on the opposite edge does not jump straight back.
    if (vertical) {
        if (now.y > r.bottom)
            now.y = r.top;
        else if (now.y < r.top)
            now.y = r.bottom;
    }
    if (horizontal) {
        if (now.x > r.right)
            now.x = r.left;
        else if (now.x < r.left)
            now.x = r.right;
    }
    if (now.x == old.x && now.y == old.y)
        return {0, 0};
    SetCursorScreenPos(now);
    point = window->ScreenToClient(now);
    // With window edges at 100 and 500, a cursor at 503 lands on 100 and the result is -403, by
    // which a caller can shift its drag's start.
    return {now.x - old.x, now.y - old.y};
}

} // namespace retoucher
