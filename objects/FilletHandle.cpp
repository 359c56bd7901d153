/*
 * Draws the marks of one rounded corner in two stages: the circle and the radius line go to the
 * scene renderer as world-space polylines, then the centre sprite and the radius text are placed
 * in pixels. ScreenOf joins the stages by projecting the centre and the rim point; if either
 * fails, the circle is all that is drawn.
 */
#include "objects/FilletHandle.h"

#include "core/Measure.h"
#include "core/MathConst.h"
#include "core/Polyline.h"
#include "core/ScreenScale.h"
#include "core/Vec2.h"
#include "core/ViewRect.h"
#include "core/GeomTests.h"
#include "render/DrawQueue.h"
#include "render/DrawSprite.h"
#include "render/SceneRenderer.h"
#include "render/View.h"
#include "render/Viewport.h"

#include <cmath>

namespace {
constexpr uint32_t kCircleColour = 0xC0FFFFFF;
constexpr uint32_t kRadiusColour = 0xC0000040;
constexpr float kLabelPixels = 12.0f;

// The point's pixel position in the current view; false behind the eye or without a view.
bool ScreenOf(const Vec3& point, Vec2& out)
{
    const View* view = View::Current();
    if (!view)
        return false;
    const float* vp = view->viewport ? view->viewport->d3dViewport : nullptr;
    const ViewRect rect{vp ? vp[0] : 0, vp ? vp[1] : 0, vp ? vp[2] : 16, vp ? vp[3] : 16};
    return (ProjectPoint(point, out, rect, view->viewProjection) & OutBehind) == 0;
}
} // namespace

void FilletHandle::Draw() const
{
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (!(radius > 0))
        return;
    std::vector<Vec3> circle;
    MakeArcPoints16(centre, circle, 0, 2 * kPi, radius, 4, false);
    SceneRenderer& renderer = GetSceneRenderer();
    renderer.DrawClippedPolyline(circle.data(), int(circle.size()), true, 0, kCircleColour, 0);
    const Vec3 rim = centre + Vec3{radius, 0, 0};
    Vec2 c{}, r{};
    if (!ScreenOf(centre, c) || !ScreenOf(rim, r))
        return;
    const Vec3 line[2] = {centre, rim};
    renderer.DrawClippedPolyline(line, 2, false, 0, kRadiusColour, 0);
    // ScaleForDpi is asked about 1000 so that the fraction survives: an answer of 1250 gives 1.25,
    // and a marker half size of 8.75 pixels.
    const float scale = float(ScaleForDpi(1000)) / 1000.0f;
    const float half = 7.0f * scale;
    QueueScreenSprite("data\\ui\\tanpoint.dds", c.x, c.y, half, half, 0xFFFFFFFF, 0);
    // The label only where it fits between the centre and the rim; a word is taken as 0.6
    // heights per letter.
    const std::wstring text = L"R " + FormatValue(kValueLength, radius, 0);
    const float height = kLabelPixels * scale;
    const float width = 0.6f * height * float(text.size());
    // At scale 1 a text of six characters counts as 0.6 * 12 * 6 = 43.2 pixels, so the centre and
    // the rim must lie further apart than that horizontally.
    if (width >= std::fabs(r.x - c.x))
        return;
    const View* view = View::Current();
    DrawQueue::Item label;
    label.kind = DrawQueue::Kind::Text;
    label.points = {Vec3{(c.x + r.x) / 2 - width / 2, (c.y + r.y) / 2 - 1.1f * height, 0}};
    label.size = height;
    label.colour = view && view->IsPlan() ? 0xFF000000 : 0xFFFFFFFF;
    label.text = text;
    DrawQueue::Add(std::move(label));
}
