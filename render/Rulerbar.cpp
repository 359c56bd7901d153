#include "render/Rulerbar.h"

#include "core/GeomTests.h"
#include "core/ViewRect.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>

Rulerbar::Rulerbar(int kind, Wnd* parent) : vertical(kind == 1)
{
    if (parent && parent->HasWindow())
        CreateChild(parent, {0, 0, 1, 1}, 0, kWndVisible);
}

void Rulerbar::Refresh()
{
    if (HasWindow() && IsWindowVisible()) {
        Invalidate();
        UpdateWindow();
    }
}

bool Rulerbar::BandExtent(const View& view, int& from, int& to) const
{
    if (!markerShown)
        return false;
    const float dx = markerPosition.x - previousMarkerPosition.x, dz = markerPosition.z - previousMarkerPosition.z;
    if (std::sqrt(dx * dx + dz * dz) <= 1)
        return false;
    // The ruler runs along the Viewport's edge from its first pixel on.
    const float* vp = view.viewport ? view.viewport->d3dViewport : nullptr;
    if (!vp || vp[2] <= 0 || vp[3] <= 0)
        return false;
    const ViewRect rect{vp[0], vp[1], vp[2], vp[3]};
    auto along = [&](const Vec3& p) {
        Vec2 screen{};
        ProjectPoint(p, screen, rect, view.viewProjection);
        return int(std::lround(vertical ? screen.y : screen.x));
    };
    const int a = along(previousMarkerPosition), b = along(markerPosition);
    from = std::min(a, b);
    to = std::max(a, b);
    return to - from > 5;
}

void Rulerbar::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colours = UiColors();
    const Rect r = GetClientRect();
    dc.FillRect(r, colours.RulerBackColor);
    int from = 0, to = 0;
    if (const View* view = View::Current(); view && BandExtent(*view, from, to)) {
        dc.FillRect(vertical ? Rect{r.left, from, r.right, to} : Rect{from, r.top, to, r.bottom}, colours.RulerLitColor);
        if (vertical) {
            const int cx = (r.left + r.right) / 2;
            dc.Line(r.left, from, r.right, from, colours.DlgTextColor);
            dc.Line(r.left, to - 1, r.right, to - 1, colours.DlgTextColor);
            dc.Line(cx, from, cx, to, colours.DlgTextColor);
        } else {
            const int cy = (r.top + r.bottom) / 2;
            dc.Line(from, r.top, from, r.bottom, colours.DlgTextColor);
            dc.Line(to - 1, r.top, to - 1, r.bottom, colours.DlgTextColor);
            dc.Line(from, cy, to, cy, colours.DlgTextColor);
        }
    }
    // The base line along the inner edge.
    if (vertical)
        dc.Line(r.right - 1, r.top, r.right - 1, r.bottom, colours.DlgTextColor);
    else
        dc.Line(r.left, r.bottom - 1, r.right, r.bottom - 1, colours.DlgTextColor);
}
