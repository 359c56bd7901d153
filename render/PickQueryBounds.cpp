// The bounding-box pick of the ray-pick record, defined here because it reads the view's
// render context.
#include "core/PickQuery.h"

#include "core/GeomTests.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "render/RenderContext.h"

// A hit needs the ray to meet the box, and the point c to project in front of the eye and inside
// the box's screen rectangle.
bool PickQuery::TestBounds(PickQuery& q, const RenderContext& view, const Box3& bounds,
                           Object* object)
{
    const Vec3 c = Box3Center(q.Bounds);
    if (!RayIntersectBox(bounds, q.Start, q.Dir, q.Length, nullptr, 0.01f))
        return false;
    Vec2 screen;
    if (ProjectPoint(c, screen, view.Viewport, view.ViewProjection) & OutBehind)
        return false;
    Rect2 rect = kEmptyRect2;
    Rect2FromProjectedBox(rect, bounds, view);
    if (screen.x < rect.minX || screen.x > rect.maxX || screen.y < rect.minY ||
        screen.y > rect.maxY)
        return false;
    // The distance recorded runs from the ray's start to c, not to where the ray enters the box.
    return RecordHit(q, object, c, {0, 1, 0}, ::Length(c - q.Start), -1, 0);
}
