/*
 * Places, hit-tests and draws the handles around a selection: axis arrows at its centre and scale
 * and rotate handles at two corners of its screen rectangle. GetAxisArrow and CornersShown decide
 * what is visible, and both the hit tests and the drawing ask them, so a hidden handle cannot be
 * hit. PickTransformHandle and DrawTransformHandles are the entries that respect the edition's
 * axisHandles switch; HitTest and Draw do the work beneath them. Sizes are kept in pixels and
 * turned into world lengths for the current view on each call, so the gizmo keeps its size on the
 * screen.
 */
#include "tools/TransformGizmo.h"

#include "core/Edition.h"
#include "core/MathConst.h"
#include "core/Polyline.h"
#include "core/ScreenScale.h"
#include "core/Vec3.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawQueue.h"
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

constexpr const char* kAxisPicture = "data\\ui\\axis.dds";
constexpr const char* kScaleHandlePicture = "data\\ui\\scalehandle.dds";
constexpr const char* kRotateHandlePicture = "data\\ui\\rotatehandle.dds";
constexpr int kCornerPictureWidth = 64;
constexpr uint32_t kRotateCircleColour = 0xFF10FFFF;
constexpr uint32_t kRotateSectorColour = 0xFFFFDBB8;

// Packs alpha into the top byte, then b, g and r downwards, so r ends up in the lowest byte: 200,
// 20, 20 with alpha 1 becomes 0xFF1414C8. Alpha is clamped, while the colour parts are only masked
// to eight bits.
uint32_t ArgbOf(int r, int g, int b, float alpha)
{
    const uint32_t a = uint32_t(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
    return a << 24 | uint32_t(r & 255) | uint32_t(g & 255) << 8 | uint32_t(b & 255) << 16;
}
} // namespace

// handleHit and axisHit are compared with squared distances, so an unscaled 256 reaches 16 pixels
// and 64 reaches 8. The other three are plain pixel lengths.
TransformGizmo::TransformGizmo()
    : handleHit(ScaleForDpi(256)), minSelection(ScaleForDpi(32)), axisLength(ScaleForDpi(64)), axisHit(ScaleForDpi(64)),
      circleRadius(ScaleForDpi(96))
{
}

// The longer side decides: with minSelection at 32, a selection of 40 by 5 pixels shows its corner
// handles and one of 20 by 20 does not.
bool TransformGizmo::CornersShown(const Rect2& rect) const
{
    return std::max(rect.maxX - rect.minX, rect.maxY - rect.minY) >= float(minSelection);
}

bool TransformGizmo::GetAxisArrow(int axis, const Vec3& centre, float start[2], float end[2], float* opacity) const
{
    const View* view = View::Current();
    if (!view || (Settings::Current() && !Settings::Current()->ShowMoveTool))
        return false;
    // A negative currentView falls back to camera 2, here and wherever a camera is chosen in this
    // class.
    const Vec3 eye = view->cameras[view->currentView < 0 ? 2 : view->currentView].eye;
    const Vec3 a = AxisVector(axis);
    float length = 0, alpha = 1;
    if (!view->IsPlan()) {
        const Vec3 target = view->cameras[view->currentView < 0 ? 2 : view->currentView].target;
        Vec3 look = target - eye;
        Vec3Normalize(look);
        // Depth is measured along the viewing direction, not straight to the centre, so the arrow
        // length does not change as the centre moves sideways across the screen.
        const float depth = Dot(centre - eye, look);
        const float height = view->viewport ? float(view->viewport->clientRect[3] - view->viewport->clientRect[1]) : 16;
        // tan(fov / 2) * depth is half the visible height in world units, and the middle factor is
        // the share of it the arrow takes. With a field of view of 90 degrees, a height of 800,
        // axisLength 64 and depth 100, the length is 1 * 0.16 * 100 = 16.
        length = std::tan(view->fov / 2) * (float(axisLength) / (height / 2)) * depth;
        Vec3 toCentre = centre - eye;
        Vec3Normalize(toCentre);
        // Fading starts when the cosine between axis and view ray passes 0.8. At 0.85, d is 0.25
        // and alpha 0.5625; at 0.9, d is 0.5 and alpha 0.25, which the limit below hides.
        const float d = std::clamp((std::fabs(Dot(a, toCentre)) - 0.8f) / 0.2f, 0.0f, 1.0f);
        alpha = (1 - d) * (1 - d);
    } else {
        // World units per pixel at the centre.
        int p0[2], p1[2];
        ToolScreenPoint(centre, p0);
        ToolScreenPoint(centre + Vec3{100, 0, 0}, p1);
        const double pixels = std::sqrt(DistanceSq(p0[0], p0[1], p1[0], p1[1]));
        // Both points can round to the same pixel when zoomed far out; this avoids dividing by
        // zero.
        if (pixels <= 0)
            return false;
        length = float(axisLength * 100 / pixels);
    }
    // Written before the tests below, so the caller may receive an opacity although the arrow is
    // refused.
    if (opacity)
        *opacity = alpha;
    // An arrow pointing at the camera fades out and is not offered; the margin keeps an arrow at
    // exactly the limit hidden whatever the rounding of the direction.
    if (alpha <= 0.25f + 1e-5f)
        return false;
    int s[2], e[2];
    // The segment starts at 0.35 of the length, which leaves the area around the centre free of
    // axis hits. Either end behind the eye drops the whole arrow.
    if (!ToolScreenPoint(centre + a * (0.35f * length), s) || !ToolScreenPoint(centre + a * length, e))
        return false;
    start[0] = float(s[0]), start[1] = float(s[1]);
    end[0] = float(e[0]), end[1] = float(e[1]);
    return true;
}

// Squared distance from the point to the nearest spot on the arrow's segment, or kNoDistance when
// the arrow is not shown. Clamping t makes points beyond an end measure to that end.
double TransformGizmo::AxisDistance(int axis, const Vec3& centre, const int point[2]) const
{
    float s[2], e[2];
    if (!GetAxisArrow(axis, centre, s, e, nullptr))
        return kNoDistance;
    const double dx = e[0] - s[0], dy = e[1] - s[1];
    const double lengthSq = dx * dx + dy * dy;
    double t = 0;
    // For a segment shrunk to almost nothing t stays 0, and the distance is taken to its start.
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

// Searches corners and axes separately, each with its own reach, and returns the nearest of the
// preferred group. An inverted rectangle yields no handle at all, not even an axis.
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
            // On equal distances the rotate handle wins, whatever the order in the list.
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
    // A corner within reach beats an axis even when the axis is nearer.
    return corner != kNoGizmoHandle ? corner : axis;
}

int TransformGizmo::PickTransformHandle(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect,
                                        const int cursor[2]) const
{
    if (TheEdition().axisHandles)
        return HitTest(handles, centre, rect, cursor);
    if (handles.empty() || rect.minX > rect.maxX || rect.minY > rect.maxY)
        return kNoGizmoHandle;
    // A corner handle measures the miss distance unless it is shown and within reach; any other
    // kind always does, so it is never the answer.
    const bool corners = CornersShown(rect);
    // kNoDistance marks a corner as out of play, so the comparisons below need no separate flag
    // for hidden or distant handles.
    const auto reach = [&](double d) { return corners && d < handleHit ? d : kNoDistance; };
    double d3 = kNoDistance, d4 = kNoDistance, best = kNoDistance;
    int kind = kNoGizmoHandle;
    for (int h : handles) {
        double d = kNoDistance;
        if (h == kScaleHandle)
            d = d3 = reach(ScaleHandleDistance(rect, cursor));
        else if (h == kRotateHandle)
            d = d4 = reach(RotateHandleDistance(rect, cursor));
        if (d < best) {
            best = d;
            kind = h;
        }
    }
    // With at least one corner in reach the nearer one wins, and a tie goes to rotate, as in
    // HitTest.
    if (d3 < kNoDistance || d4 < kNoDistance)
        return d4 > d3 ? kScaleHandle : kRotateHandle;
    return kind;
}

void TransformGizmo::DrawTransformHandles(const std::vector<int>& handles, const Vec3& position, const Rect2& rect,
                                          int hovered, bool dragging, const Vec3& firstHit,
                                          const Vec3& currentHit) const
{
    if (TheEdition().axisHandles) {
        Draw(handles, position, rect, hovered, dragging, firstHit, currentHit);
        return;
    }
    // Without axis handles only the corner kinds are passed on, matching what PickTransformHandle
    // can return.
    std::vector<int> corners;
    for (int h : handles)
        if (h == kScaleHandle || h == kRotateHandle)
            corners.push_back(h);
    Draw(corners, position, rect, hovered, dragging, firstHit, currentHit);
}

void TransformGizmo::Draw(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect, int active,
                          bool transforming, const Vec3& firstHit, const Vec3& currentHit) const
{
    if (rect.minX > rect.maxX || rect.minY > rect.maxY)
        return;
    // While a corner handle drags, only that handle is drawn.
    const bool turning = transforming && (active == kScaleHandle || active == kRotateHandle);
    for (int h : handles) {
        // An axis drag does not set turning, so the other arrows stay visible while one is
        // dragged.
        if (turning && h != active)
            continue;
        switch (h) {
        case kAxisX:
        case kAxisY:
        case kAxisZ: DrawAxis(h, centre, h == active); break;
        case kScaleHandle:
            // The corner picture disappears during any drag, including one of the scale handle
            // itself.
            if (!transforming && CornersShown(rect))
                QueueScreenSprite(kScaleHandlePicture, rect.maxX, rect.minY, CornerHalfSize(), CornerHalfSize(), 0xFFFFFFFF,
                                  0);
            break;
        case kRotateHandle:
            DrawRotateHandle(centre, rect, h == active, transforming, firstHit, currentHit);
            break;
        default: break;
        }
    }
}

void TransformGizmo::DrawAxis(int axis, const Vec3& centre, bool highlighted) const
{
    float s[2], e[2], opacity = 1;
    // Uses the same test as AxisDistance, so an arrow is drawn exactly when it can be measured
    // against the cursor.
    if (!GetAxisArrow(axis, centre, s, e, &opacity))
        return;
    static const int kColours[3][2][3] = {{{200, 20, 20}, {255, 120, 120}},
                                          {{16, 210, 0}, {100, 255, 100}},
                                          {{0, 80, 240}, {120, 168, 255}}};
    const int* rgb = kColours[axis][highlighted ? 1 : 0];
    // The hit segment runs over 0.35..1 of the arrow; the picture spans 0.25..1 of it, a tenth
    // of its length wide, pointing up before it is turned along the axis on the screen.
    const float dx = (e[0] - s[0]) / 0.65f, dy = (e[1] - s[1]) / 0.65f;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1)
        return;
    // Steps back three quarters of the full arrow from its tip. For a segment from x 35 to x 100,
    // dx is 100, the picture starts at 25, its centre is 62.5 and its half length 37.5.
    const float sx = e[0] - 0.75f * dx, sy = e[1] - 0.75f * dy;
    const float cx = (sx + e[0]) / 2, cy = (sy + e[1]) / 2;
    const uint32_t colour = ArgbOf(rgb[0], rgb[1], rgb[2], opacity);
    // Screen y grows downwards, hence -dy: an arrow pointing up gives angle 0 and one pointing
    // right gives a quarter turn.
    QueueScreenSprite(kAxisPicture, cx, cy, 0.1f * length, 0.375f * length, colour, std::atan2(dx, -dy));
}

// Shows the corner picture at rest, and during a rotation the circle, two radii and the swept
// sector instead. While another handle is being dragged it draws nothing.
void TransformGizmo::DrawRotateHandle(const Vec3& centre, const Rect2& rect, bool highlighted, bool transforming,
                                      const Vec3& firstHit, const Vec3& currentHit) const
{
    if (!transforming) {
        if (CornersShown(rect))
            QueueScreenSprite(kRotateHandlePicture, rect.minX, rect.minY, CornerHalfSize(), CornerHalfSize(), 0xFFFFFFFF,
                              0);
        return;
    }
    if (!highlighted)
        return;
    const float r = CircleWorldRadius(centre);
    // Written as a negated comparison so that it rejects zero, a negative radius from a centre
    // behind the eye, and NaN.
    if (!(r > 0))
        return;
    std::vector<Vec3> circle;
    MakeArcPoints16(centre, circle, 0, 2 * kPi, r, 4, false);
    DrawClippedPolyline(circle.data(), int(circle.size()), true, 0, kRotateCircleColour, 0);
    const View* view = View::Current();
    const Settings* settings = Settings::Current();
    const uint32_t selected = !settings ? 0xFFFFFFFFu : view && view->IsPlan() ? settings->PlanSelectedColor
                                                                                : settings->SelectedColor;
    Vec3 legs[2] = {firstHit - centre, currentHit - centre};
    for (Vec3& leg : legs) {
        // Dropping the height keeps both legs level with the centre, so only the heading of each
        // hit counts.
        leg.y = 0;
        const float n = std::sqrt(leg.x * leg.x + leg.z * leg.z);
        // A hit straight above or below the centre has no heading and could not be scaled to the
        // radius; the circle already queued remains.
        if (n < 1e-5f)
            return;
        leg = leg * (r / n);
        const Vec3 radius[2] = {centre, centre + leg};
        DrawLineStrip(radius, 2, false, selected);
    }
    // The swept sector, filled, closed by the centre and facing up.
    std::vector<Vec3> arc;
    // Both ends get the same quarter turn, so the angle between them stays that of the two legs.
    MakeArcPoints16(centre, arc, HeadingAngle(legs[0]) + kPi / 2, HeadingAngle(legs[1]) + kPi / 2, r, 4, true);
    if (arc.size() < 2)
        return;
    DrawQueue::Item fill;
    fill.kind = DrawQueue::Kind::Triangles;
    fill.colour = kRotateSectorColour;
    // Builds a fan around the centre: n arc points give n - 1 triangles.
    for (size_t i = 0; i + 1 < arc.size(); ++i) {
        // Counter-clockwise seen from above whichever way the sweep ran.
        const Vec3 a = arc[i] - centre, b = arc[i + 1] - centre;
        // With a = (0, 0, 1) and b = (1, 0, 0) the value is 1 and the order is kept; with the two
        // exchanged it is -1 and the points are swapped.
        const bool up = a.z * b.x - a.x * b.z >= 0;
        fill.points.push_back(centre);
        fill.points.push_back(up ? arc[i] : arc[i + 1]);
        fill.points.push_back(up ? arc[i + 1] : arc[i]);
    }
    DrawQueue::Add(std::move(fill));
}

// If ScaleForDpi(1000) gives 1500, the result is 64 * 0.25 * 1.5 = 24.
float TransformGizmo::CornerHalfSize() const
{
    // The corner pictures are 64 pixels wide; a quarter of that, scaled for the screen.
    return float(kCornerPictureWidth) * 0.25f * float(ScaleForDpi(1000)) / 1000.0f;
}

// World radius that makes the circle span circleRadius pixels. Zero means it cannot be drawn, and
// DrawRotateHandle tests for that.
float TransformGizmo::CircleWorldRadius(const Vec3& centre) const
{
    const View* view = View::Current();
    if (!view)
        return 0;
    if (view->IsPlan()) {
        int p0[2], p1[2];
        if (!ToolScreenPoint(centre, p0) || !ToolScreenPoint(centre + Vec3{100, 0, 0}, p1))
            return 0;
        const double pixels = std::sqrt(DistanceSq(p0[0], p0[1], p1[0], p1[1]));
        // If 100 world units cover 50 pixels, a circleRadius of 96 becomes 96 * 100 / 50 = 192
        // units.
        return pixels > 0 ? float(circleRadius * 100 / pixels) : 0;
    }
    const ViewCamera& camera = view->cameras[view->currentView < 0 ? 2 : view->currentView];
    Vec3 look = camera.target - camera.eye;
    Vec3Normalize(look);
    const float depth = Dot(centre - camera.eye, look);
    const float height = view->viewport ? float(view->viewport->clientRect[3] - view->viewport->clientRect[1]) : 16;
    // The same conversion as the arrow length in GetAxisArrow, so circle and arrows keep their
    // proportion at every depth.
    return std::tan(view->fov / 2) * (float(circleRadius) / (height / 2)) * depth;
}
