#pragma once

// Drawing and window helpers shared by the picture editor's view, tools and icons: colour
// adjustment of pixel blocks, transparent and smoothly scaled bitmaps, the eight grips of a
// rectangle and the drag constraint, and the cursor wrap of drags past a window's edge.
#include "platform/draw/DrawTypes.h"

#include <cstdint>

class DrawBitmap;
class DrawContext;
class Wnd;

namespace retoucher {

// Which edges a grip moves, in the order left, top, right, bottom (1 = moves).
struct HandleEdges
{
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t right = 0;
    uint8_t bottom = 0;
};

// Recolours a block of blue-first pixels (strides in pixels) by brightness, contrast, saturation
// and hue in percent; the fourth byte is kept. Source and destination may be one block.
void AdjustImageColors(const uint32_t* source, uint32_t* destination, int width, int height, int sourceStride,
                       int destinationStride, int brightness, int contrast, int saturation, int hue);
// The source rectangle at (x, y); pixels of exactly the COLORREF leave the target as it is.
void DrawTransparentBitmap(DrawContext& dc, const DrawBitmap& bitmap, int x, int y, const Rect& source,
                           uint32_t transparent);
// Scales smoothly into the destination; the same size copies pixel for pixel. With sharpen,
// a picture enlarged both ways is sharpened after scaling.
void DrawBitmapScaled(DrawContext& dc, const DrawBitmap& bitmap, int sourceWidth, int sourceHeight,
                      const Rect& destination, const Rect* source, bool sharpen);
// Corners and edge centres clockwise from the top-left.
void GetHandlePoints(const Rect& rect, Point points[8]);
// The grip nearest the point within radius (strictly); on a tie the earlier one. The edges it
// moves go to edges; false (edges untouched) when none is near enough.
bool HitTestHandles(const Rect& rect, Point point, int radius, HandleEdges& edges);
// Holds a drag from the anchor to horizontal, vertical or the 45-degree diagonal.
void ConstrainDrag(Point anchor, Point& point);
// Moves the child only when its place (parent's client coordinates) changes; true when moved.
bool MoveChildWindow(Wnd* parent, Wnd* child, const Rect& wanted, bool repaint);
// A point (client coordinates) past one of the window's edges jumps to the opposite edge, the
// cursor with it; the jump in screen pixels, (0, 0) when nothing wrapped.
Point KeepCursorInWindow(Wnd* window, Point& point, bool horizontal, bool vertical);

} // namespace retoucher
