#include "plan/dimensions/LineDrawing.h"

#include "render/SceneRenderer.h"

void DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag, uint32_t colour,
                         float width)
{
    GetSceneRenderer().DrawClippedPolyline(points, count, closed, flag, colour, width);
}

void DrawRectOutline(const Rect2& rect, bool highlight)
{
    GetSceneRenderer().DrawRectOutline(rect, highlight);
}
