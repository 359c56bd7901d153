#include "tools/TransformGizmo.h"

#include "core/ScreenScale.h"
#include "core/Vec3.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "tools/ToolScreen.h"

#include <algorithm>
#include <cmath>

namespace {
double DistanceSq(double ax, double ay, double bx, double by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

Vec3 AxisVector(int axis) { return axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }
} // namespace

TransformGizmo::TransformGizmo()
    : handleHit(ScaleForDpi(256)), minSelection(ScaleForDpi(32)), axisLength(ScaleForDpi(64)), axisHit(ScaleForDpi(64)),
      circleRadius(ScaleForDpi(96))
{
}

bool TransformGizmo::CornersShown(const Rect2& rect) const
{
    return std::max(rect.maxX - rect.minX, rect.maxY - rect.minY) >= float(minSelection);
}

bool TransformGizmo::GetAxisArrow(int axis, const Vec3& centre, float start[2], float end[2], float* opacity) const
{
    const View* view = View::Current();
    if (!view || (Settings::Current() && !Settings::Current()->ShowMoveTool))
        return false;
    const Vec3 eye = view->cameras[view->currentView < 0 ? 2 : view->currentView].eye;
    const Vec3 a = AxisVector(axis);
    float length = 0, alpha = 1;
    if (!view->IsPlan()) {
        const Vec3 target = view->cameras[view->currentView < 0 ? 2 : view->currentView].target;
        Vec3 look = target - eye;
        Vec3Normalize(look);
        const float depth = Dot(centre - eye, look);
        const float height = view->viewport ? float(view->viewport->clientRect[3] - view->viewport->clientRect[1]) : 16;
        length = std::tan(view->fov / 2) * (float(axisLength) / (height / 2)) * depth;
        Vec3 toCentre = centre - eye;
        Vec3Normalize(toCentre);
        const float d = std::clamp((std::fabs(Dot(a, toCentre)) - 0.8f) / 0.2f, 0.0f, 1.0f);
        alpha = (1 - d) * (1 - d);
    } else {
        // World units per pixel at the centre.
        int p0[2], p1[2];
        ToolScreenPoint(centre, p0);
        ToolScreenPoint(centre + Vec3{100, 0, 0}, p1);
        const double pixels = std::sqrt(DistanceSq(p0[0], p0[1], p1[0], p1[1]));
        if (pixels <= 0)
            return false;
        length = float(axisLength * 100 / pixels);
    }
    if (opacity)
        *opacity = alpha;
    // An arrow pointing at the camera fades out and is not offered.
    if (alpha <= 0.25f)
        return false;
    int s[2], e[2];
    if (!ToolScreenPoint(centre + a * (0.35f * length), s) || !ToolScreenPoint(centre + a * length, e))
        return false;
    start[0] = float(s[0]), start[1] = float(s[1]);
    end[0] = float(e[0]), end[1] = float(e[1]);
    return true;
}

double TransformGizmo::AxisDistance(int axis, const Vec3& centre, const int point[2]) const
{
    float s[2], e[2];
    if (!GetAxisArrow(axis, centre, s, e, nullptr))
        return kNoDistance;
    const double dx = e[0] - s[0], dy = e[1] - s[1];
    const double lengthSq = dx * dx + dy * dy;
    double t = 0;
    if (lengthSq > 1e-5)
        t = std::clamp(((point[0] - s[0]) * dx + (point[1] - s[1]) * dy) / lengthSq, 0.0, 1.0);
    return DistanceSq(point[0], point[1], s[0] + t * dx, s[1] + t * dy);
}

double TransformGizmo::ScaleHandleDistance(const Rect2& rect, const int point[2]) const
{
    return DistanceSq(point[0], point[1], rect.maxX, rect.minY);
}

double TransformGizmo::RotateHandleDistance(const Rect2& rect, const int point[2]) const
{
    return DistanceSq(point[0], point[1], rect.minX, rect.minY);
}

int TransformGizmo::HitTest(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect,
                            const int point[2]) const
{
    if (handles.empty() || rect.minX > rect.maxX || rect.minY > rect.maxY)
        return kNoGizmoHandle;
    double bestCorner = kNoDistance, bestAxis = kNoDistance;
    int corner = kNoGizmoHandle, axis = kNoGizmoHandle;
    const bool corners = CornersShown(rect);
    for (int h : handles) {
        if (h == kScaleHandle || h == kRotateHandle) {
            if (!corners)
                continue;
            const double d = h == kScaleHandle ? ScaleHandleDistance(rect, point) : RotateHandleDistance(rect, point);
            if (d < handleHit && (d < bestCorner || (d == bestCorner && h == kRotateHandle))) {
                bestCorner = d;
                corner = h;
            }
        } else {
            const double d = AxisDistance(h, centre, point);
            if (d < axisHit && d < bestAxis) {
                bestAxis = d;
                axis = h;
            }
        }
    }
    return corner != kNoGizmoHandle ? corner : axis;
}

void TransformGizmo::Draw(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect, int active,
                          bool transforming) const
{
    (void)handles, (void)rect, (void)active, (void)transforming;
    // The arrows' sprites come with the overlay pictures; until then the centre is marked.
    DrawControlPointSprite(centre, 0);
}
