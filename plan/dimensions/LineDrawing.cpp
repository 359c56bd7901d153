#include "plan/dimensions/LineDrawing.h"

#include "render/DrawCallLog.h"

void DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag, uint32_t colour,
                         float width)
{
    DrawCall call;
    call.kind = "ClippedPolyline";
    call.points.assign(points, points + count);
    call.closed = closed;
    call.flag = flag;
    call.colour = colour;
    call.width = width;
    RecordDrawCall(std::move(call));
}

void DrawRectOutline(const Rect2& rect, bool highlight)
{
    if (Rect2IsEmpty(rect))
        return;
    DrawCall call;
    call.kind = "RectOutline";
    call.rect = rect;
    call.flag = highlight ? 1 : 0;
    RecordDrawCall(std::move(call));
}
