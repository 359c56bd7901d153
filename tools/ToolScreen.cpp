/*
 * Projects world points onto the current view and builds pixel measuring, ground picking and tool
 * drawing on the result. One private helper does the projection and returns an outcode, which
 * ToolScreenPoint and ToolScreenPointInView judge with different strictness. View::Current() is
 * asked again on each call, so no view is remembered between calls and the functions that need one
 * test for null themselves.
 */
#include "tools/ToolScreen.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/Vec2.h"
#include "core/ViewRect.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>

namespace {
// The point on the current view's screen and its outcode; every bit set without a view.
unsigned ProjectToView(const Vec3& point, Vec2& s)
{
    const View* view = View::Current();
    if (!view)
        return ~0u;
    // Without a viewport the rectangle 0, 0, 16, 16 stands in, so the projection still has an
    // extent to map to.
    const float* vp = view->viewport ? view->viewport->d3dViewport : nullptr;
    const ViewRect rect{vp ? vp[0] : 0, vp ? vp[1] : 0, vp ? vp[2] : 16, vp ? vp[3] : 16};
    return ProjectPoint(point, s, rect, view->viewProjection);
}
} // namespace

bool ToolScreenPoint(const Vec3& point, int out[2])
{
    Vec2 s{};
    const unsigned outcode = ProjectToView(point, s);
    if (outcode == ~0u)
        return false;
    // Filled even for a point behind the eye, before false is returned; ToolScreenDistanceSq
    // ignores the result and reads both values.
    out[0] = RoundHalfAway(s.x);
    out[1] = RoundHalfAway(s.y);
    return (outcode & OutBehind) == 0;
}

bool ToolScreenPointInView(const Vec3& point, float out[2])
{
    Vec2 s{};
    // Any outcode bit rejects the point, and out is then left as the caller had it.
    if (ProjectToView(point, s) != 0)
        return false;
    out[0] = s.x;
    out[1] = s.y;
    return true;
}

float ToolScreenDistanceSq(const Vec3& a, const Vec3& b)
{
    // Tested first, since without a view ToolScreenPoint would leave sa and sb unset.
    if (!View::Current())
        return 1e30f;
    int sa[2], sb[2];
    ToolScreenPoint(a, sa);
    ToolScreenPoint(b, sb);
    const float dx = float(sa[0] - sb[0]), dy = float(sa[1] - sb[1]);
    return dx * dx + dy * dy;
}

void HideRulerMarker()
{
    if (View* view = View::Current())
        view->HideRulerMarker();
}

float ScaledPixelsSq(float pixels)
{
    // The scale is applied before squaring: 14 pixels at a display scale of 1.5 are 21, which
    // gives 441.
    const float d = pixels * ShapeViewState::DisplayScale();
    return d * d;
}

double DeadZoneSign(double v) { return v < -1e-5 ? -1.0 : (v > 1e-5 ? 1.0 : 0.0); }

void PickGroundPoint(int x, int y, SnapEngine* snap, Vec3& point)
{
    if (View* view = View::Current()) {
        const int screen[2] = {x, y};
        view->PickPoint(screen, point, snap, int(kGroundPickMask), kGroundPickKind);
    }
}

void DrawRubberBand(const int a[2], const int b[2])
{
    const View* view = View::Current();
    if (!view || !view->viewport)
        return;
    const int* client = view->viewport->clientRect;
    const int left = std::max(std::min(a[0], b[0]), client[0]), top = std::max(std::min(a[1], b[1]), client[1]);
    const int right = std::min(std::max(a[0], b[0]), client[2]), bottom = std::min(std::max(a[1], b[1]), client[3]);
    // Integer halves: a band from x 10 to x 11 gives (11 - 10) / 2 = 0, so the picture is skipped
    // and only the outline is drawn.
    const int halfWidth = (right - left) / 2, halfHeight = (bottom - top) / 2;
    if (halfWidth > 0 && halfHeight > 0)
        QueueScreenSprite("data\\ui\\selrect.dds", float((left + right) / 2), float((top + bottom) / 2),
                          float(halfWidth), float(halfHeight), 0xFFFFFFFF, 0);
    DrawRectOutline(Rect2{float(left), float(top), float(right), float(bottom)}, false);
}

void BuildSketchLine(const std::vector<Vec3>& points, Shape& shape)
{
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), false);
    shape.Rebuild(0, 0.0f);
}

void DrawSketchLine(const std::vector<Vec3>& points, Shape& shape)
{
    // Built before the tests below, so the shape takes the points even when nothing is drawn.
    BuildSketchLine(points, shape);
    const Settings* settings = Settings::Current();
    if (!settings || points.size() < 2)
        return;
    const View* view = View::Current();
    shape.poly.DrawLines(view && view->currentView == 0 ? settings->PlanAddShapeColor : settings->AddShapeColor);
}
