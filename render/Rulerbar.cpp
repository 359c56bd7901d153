/*
 * Paints the rulers beside a plan view: a labelled scale, a band over the last marker move and a
 * dotted line at the mouse. OnPaint starts from a new bitmap, Paint layers background, scale, band
 * and cursor line on it in that order, and one copy brings it to the window. The scale's step
 * comes from the camera's inches per pixel, its zero point from projecting the ruler origin in the
 * settings. UpdateCursorMarker only stores the cursor state and invalidates, so it has to be
 * called as the mouse moves.
 */
#include "render/Rulerbar.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/ScreenScale.h"
#include "core/ViewRect.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/DrawFont.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Feet per inch of the design, and metres per foot in single precision.
constexpr float kFeetPerInch = 1000.0f / 12000.0f;
constexpr float kMetresPerFoot = 0.304799999536704f;

int RoundHalf(float v) { return RoundHalfAway(double(v)); }

DrawFont LabelFont() { return DrawFont::FromPoints(L"Tahoma", 70, ScreenDpi()); }

bool Metric() { return UsesMetricUnits(); }

// The view's projection of a design point into its viewport, which the rulers border.
bool Project(const View& view, const Vec3& p, Vec2& screen)
{
    const float* vp = view.viewport ? view.viewport->d3dViewport : nullptr;
    // Without a viewport of positive size the result is false and screen keeps the caller's value,
    // which Paint relies on.
    if (!vp || vp[2] <= 0 || vp[3] <= 0)
        return false;
    ProjectPoint(p, screen, ViewRect{vp[0], vp[1], vp[2], vp[3]}, view.viewProjection);
    return true;
}

// Text turned a quarter clockwise, so that it runs downward; (x, y) is where the text's
// top-left corner goes, its top edge facing right. Drawn through the context painting the ruler.
void DrawTurnedText(DrawContext& target, int x, int y, const std::wstring& text, Color colour, Color background,
                    bool opaque)
{
    DrawBitmap flat;
    Point size;
    {
        // The text must be measured before its bitmap can be sized, so a 1 x 1 bitmap serves just
        // to get a context with the font set.
        DrawBitmap probe(1, 1);
        DrawContext measure(probe);
        measure.SetFont(LabelFont());
        size = measure.TextExtent(text);
    }
    if (size.x <= 0 || size.y <= 0)
        return;
    flat = DrawBitmap(size.x, size.y);
    {
        DrawContext dc(flat);
        if (opaque)
            dc.FillRect({0, 0, size.x, size.y}, background);
        dc.SetFont(LabelFont());
        dc.SetTextColor(colour);
        dc.TextOut(0, 0, text);
    }
    DrawBitmap turned(size.y, size.x);
    // Source pixel (col, row) lands at (height - 1 - row, col). For a 30 x 12 text, (0, 0) goes to
    // (11, 0) and (29, 11) to (0, 29), so the top row becomes the rightmost column.
    for (int row = 0; row < size.y; ++row)
        for (int col = 0; col < size.x; ++col)
            turned.SetPixel(size.y - 1 - row, col, flat.Pixel(col, row));
    // The turned picture is as wide as the text is high, so x is its right edge and the picture
    // extends to the left of it.
    target.AlphaBlend(x - size.y, y, turned, {0, 0, size.y, size.x});
}

} // namespace

// Kind 1 is the vertical ruler and any other value the horizontal one. The window starts at 1 x 1
// and has to be sized afterwards.
Rulerbar::Rulerbar(int kind, Wnd* parent) : vertical(kind == 1)
{
    if (parent && parent->HasWindow())
        CreateChild(parent, {0, 0, 1, 1}, 0, kWndVisible);
}

// Repaints at once instead of waiting for the next paint message; a hidden ruler is left alone.
void Rulerbar::Refresh()
{
    if (HasWindow() && IsWindowVisible()) {
        Invalidate();
        UpdateWindow();
    }
}

// Gives the band's pixel range along this ruler, ordered so that from is the smaller end whichever
// way the marker moved. The outputs are meaningful only when the result is true.
bool Rulerbar::BandExtent(const View& view, int& from, int& to) const
{
    if (!markerShown)
        return false;
    const float dx = markerPosition.x - previousMarkerPosition.x, dz = markerPosition.z - previousMarkerPosition.z;
    // The move is measured in plan, over x and z together, so a change of height alone shows no
    // band.
    if (std::sqrt(dx * dx + dz * dz) <= 1)
        return false;
    Vec2 a{}, b{};
    if (!Project(view, previousMarkerPosition, a) || !Project(view, markerPosition, b))
        return false;
    const int pa = int(std::lround(vertical ? a.y : a.x)), pb = int(std::lround(vertical ? b.y : b.x));
    from = std::min(pa, pb);
    to = std::max(pa, pb);
    // A move straight across this ruler's axis projects to nearly one point and is dropped here,
    // although the other ruler may show it.
    return to - from > 5;
}

// Picks the label step as the smallest of 1, 2, 5, 10, 20, 50, 100 and so on that spans at least
// 36 DPI-scaled pixels. With 1 inch per pixel, in feet and unscaled, p is 0.0833 and the span 3
// feet, so the step is 5 feet, or 60 pixels.
Rulerbar::Scale Rulerbar::ComputeScale(float inchesPerPixel, bool metric)
{
    Scale scale;
    float p = inchesPerPixel * kFeetPerInch;
    if (metric)
        p *= kMetresPerFoot;
    // Written as a negation so that NaN is replaced too, along with zero and negative values; p is
    // a divisor below.
    if (!(p >= 1e-5f))
        p = 1e-5f;
    scale.unitsPerPixel = p;
    float t = float(ScaleForDpi(36)) * p, h = 1;
    // Brings large spans below 100 and keeps the power of ten in h: a span of 300 becomes 30 with
    // h = 10, which gives a step of 500.
    while (t >= 100) {
        t /= 10;
        h *= 10;
    }
    float f = h;
    if (t > 50)
        f = 100 * h;
    else if (t > 20)
        f = 50 * h;
    else if (t > 10)
        f = 20 * h;
    else if (t > 5)
        f = 10 * h;
    else if (t > 2)
        f = 5 * h;
    else if (t > 1)
        f = 2 * h;
    scale.step = f;
    scale.stepPixels = f / p;
    // Ten parts are used only when they would be about 4 scaled pixels wide or more. A 60-pixel
    // step gives 15 and gets ten, a 39-pixel step gives 10 and gets five.
    scale.subdivisions = RoundHalf(scale.stepPixels / float(ScaleForDpi(4))) <= 10 ? 5 : 10;
    return scale;
}

// Both wrappers end in the same code; the direction comes from the vertical flag, not from which
// of them is called.
void Rulerbar::DrawHorizontalScale(DrawBitmap& picture, float step, float stepPixels, int subdivisions, float origin)
{
    DrawScale(picture, step, stepPixels, subdivisions, origin);
}

void Rulerbar::DrawVerticalScale(DrawBitmap& picture, float step, float stepPixels, int subdivisions, float origin)
{
    DrawScale(picture, step, stepPixels, subdivisions, origin);
}

// One pattern for both rulers: x and y swap for the vertical one.
void Rulerbar::DrawScale(DrawBitmap& picture, float step, float stepPixels, int subdivisions, float origin)
{
    labels.clear();
    // The negated test also rejects NaN. The labels are already cleared, so a refused scale leaves
    // none from the last paint.
    if (!(stepPixels > 0) || subdivisions <= 0)
        return;
    const Color ink = UiColors().DlgTextColor;
    const int width = picture.Width(), height = picture.Height();
    const int length = vertical ? height : width, thickness = vertical ? width : height;
    const std::wstring suffix = Metric() ? L" m" : L"'";
    const int s5 = ScaleForDpi(5), s3 = ScaleForDpi(3);
    DrawContext dc(picture);
    dc.SetFont(LabelFont());
    dc.SetTextColor(ink);
    auto across = [&](int at, int from, int to) {
        if (vertical)
            dc.Line(from, at, to, at, ink);
        else
            dc.Line(at, from, at, to, ink);
    };
    // c is the pixel position of the current step and v its value; origin is the pixel where the
    // value is 0.
    float c = origin, v = 0;
    if (c > 0) {
        // Start at most two steps before the visible edge.
        const float k = std::trunc(c / stepPixels) + 2;
        // With origin 130, 60 pixels per step and a step of 5, k is 4: the walk starts at pixel
        // -110 with v = -20 and reaches 0 exactly at 130. Starting outside the picture lets a
        // label that begins off the edge still show its tail.
        c -= k * stepPixels;
        v = -k * step;
    }
    // A scale that would take more steps than pixels draws nothing more than the pixels hold.
    for (int guard = 0; c < float(length) && guard <= length + 4; ++guard) {
        // c and offset stay fractional and are rounded only for drawing, so rounding errors do not
        // add up along the ruler.
        const int g = RoundHalf(c);
        float offset = 0;
        const float part = stepPixels / float(subdivisions);
        for (int i = 0; i < subdivisions; ++i, offset += part) {
            const int l = RoundHalf(c + offset);
            if (i == 0) {
                across(g, 0, thickness);
                wchar_t text[48];
                // The sign is dropped, so labels count upward on both sides of the origin.
                std::swprintf(text, 48, L"%d%ls", std::abs(RoundHalf(v)), suffix.c_str());
                labels.push_back({g, text});
                if (vertical)
                    DrawTurnedText(dc, thickness - ScaleForDpi(4), g + ScaleForDpi(2), text, ink, 0, false);
                else
                    dc.TextOut(g + ScaleForDpi(2), 0, text);
            } else if (subdivisions > 5 && i == subdivisions / 2) {
                across(l, thickness - s5 - 1, thickness);
            } else {
                across(l, thickness - s3 - 1, thickness);
            }
        }
        c += stepPixels;
        v += step;
    }
    if (vertical)
        dc.Line(thickness - 1, 0, thickness - 1, length, ink);
    else
        dc.Line(0, thickness - 1, length, thickness - 1, ink);
}

void Rulerbar::DrawBand(DrawBitmap& picture, const View& view)
{
    // Cleared before the early returns, so bandText is non-empty only when this paint drew the
    // text.
    bandText.clear();
    int from = 0, to = 0;
    if (!BandExtent(view, from, to))
        return;
    const UiThemeColors& colours = UiColors();
    const Color ink = colours.DlgTextColor;
    const Rect r{0, 0, picture.Width(), picture.Height()};
    DrawContext dc(picture);
    if (vertical) {
        const int cx = (r.left + r.right) / 2;
        // The fill hides the scale beneath it, so the band must be drawn after the scale.
        dc.FillRect({r.left, from, r.right, to}, colours.RulerLitColor);
        dc.Line(r.left, from, r.right, from, ink);
        dc.Line(r.left, to - 1, r.right, to - 1, ink);
        dc.Line(cx, from, cx, to, ink);
        dc.Line(cx - 1, from + 2, cx + 2, from + 2, ink);
        dc.Line(cx - 2, from + 3, cx + 3, from + 3, ink);
        dc.Line(cx - 1, to - 3, cx + 2, to - 3, ink);
        dc.Line(cx - 2, to - 4, cx + 3, to - 4, ink);
    } else {
        const int cy = (r.top + r.bottom) / 2;
        dc.FillRect({from, r.top, to, r.bottom}, colours.RulerLitColor);
        dc.Line(from, r.top, from, r.bottom, ink);
        dc.Line(to - 1, r.top, to - 1, r.bottom, ink);
        dc.Line(from, cy, to, cy, ink);
        dc.Line(from + 2, cy - 1, from + 2, cy + 2, ink);
        dc.Line(from + 3, cy - 2, from + 3, cy + 3, ink);
        dc.Line(to - 3, cy - 1, to - 3, cy + 2, ink);
        dc.Line(to - 4, cy - 2, to - 4, cy + 3, ink);
    }
    if (to - from <= 40)
        return;
    // Each ruler shows only its own component of the move: 30 along x and 40 along z read as 30
    // and 40, never as the diagonal 50.
    const float distance = vertical ? std::fabs(markerPosition.z - previousMarkerPosition.z)
                                    : std::fabs(markerPosition.x - previousMarkerPosition.x);
    const std::wstring text = L"  " + FormatValue(1, distance, 0) + L"  ";
    dc.SetFont(LabelFont());
    const Point size = dc.TextExtent(text);
    const int centre = (from + to) / 2;
    if (vertical) {
        const int y = centre - size.x / 2;
        if (from < y) {
            DrawTurnedText(dc, r.right - 2, y, text, ink, colours.RulerLitColor, true);
            bandText = text;
        }
    } else {
        const int x = centre - size.x / 2;
        // The text is drawn only if it starts inside the band. For a band from 100 to 200, a text
        // 80 wide starts at 110 and is drawn, while one 110 wide would start at 95 and is left
        // out.
        if (from < x) {
            dc.FillRect({x, r.top, x + size.x, r.top + size.y}, colours.RulerLitColor);
            dc.SetTextColor(ink);
            dc.TextOut(x, r.top, text);
            bandText = text;
        }
    }
}

void Rulerbar::Paint(DrawBitmap& picture, const View* view)
{
    picture.Fill(UiColors().RulerBackColor);
    labels.clear();
    bandText.clear();
    if (view) {
        // The current camera's context keeps the plan's inches per pixel.
        const ViewCamera& camera = view->cameras[view->currentView < 0 ? 2 : view->currentView];
        const float inches = camera.renderContext ? camera.renderContext->unitsPerPixel : 1.0f;
        const Scale scale = ComputeScale(inches, Metric());
        Vec3 origin{0, 0, 0};
        if (const Settings* s = Settings::Current())
            origin = {s->RulerOrigin[0], s->RulerOrigin[1], s->RulerOrigin[2]};
        // If the projection fails, at stays 0 and the scale begins at the ruler's first pixel.
        Vec2 at{};
        Project(*view, origin, at);
        if (vertical)
            DrawVerticalScale(picture, scale.step, scale.stepPixels, scale.subdivisions, at.y);
        else
            DrawHorizontalScale(picture, scale.step, scale.stepPixels, scale.subdivisions, at.x);
        DrawBand(picture, *view);
    }
    // Comes last because it inverts the pixels already drawn, and it also works without a view.
    if (cursorShown)
        DrawCursorMarker(picture);
}

void Rulerbar::OnPaint(DrawContext& dc)
{
    const Rect r = GetClientRect();
    // Drawing off screen and copying once keeps the half-painted layers from flickering.
    DrawBitmap picture(r.Width(), r.Height());
    if (picture.IsNull())
        return;
    Paint(picture, View::Current());
    dc.Blit(0, 0, picture, r);
}

void Rulerbar::UpdateCursorMarker()
{
    if (!HasWindow() || !IsWindowVisible())
        return;
    Wnd* viewWindow = GetParent();
    if (!viewWindow)
        return;
    const Point mouse = Wnd::GetCursorPos();
    const Point inView = viewWindow->ScreenToClient(mouse);
    const Rect viewRect = viewWindow->GetClientRect();
    // The mouse is tested against the parent's client area, so the line follows it across the
    // whole view and not just over the ruler.
    if (viewRect.Contains(inView)) {
        const Point local = ScreenToClient(mouse);
        const Rect r = GetClientRect();
        const Point start = vertical ? Point{r.left, local.y} : Point{local.x, r.top};
        const Point end = vertical ? Point{r.right - 1, local.y} : Point{local.x, r.bottom - 1};
        // An unmoved line causes no repaint. Movement along the ruler's thickness changes nothing
        // either, since start keeps only the coordinate along its length.
        if (start.x != cursorStart.x || start.y != cursorStart.y || !cursorShown) {
            cursorStart = start;
            cursorEnd = end;
            cursorShown = true;
            Invalidate();
        }
    } else if (cursorShown) {
        cursorShown = false;
        Invalidate();
    }
}

void Rulerbar::DrawCursorMarker(DrawBitmap& picture) const
{
    // Start and end share one coordinate, so that extent is 0 and is raised to 1, which makes the
    // marker a line one pixel wide.
    const int w = std::max(1, cursorEnd.x - cursorStart.x), h = std::max(1, cursorEnd.y - cursorStart.y);
    for (int y = cursorStart.y; y < cursorStart.y + h; ++y) {
        // Even rows of the pattern (from the marker's start) have every other pixel set; odd
        // rows are empty.
        if (((y - cursorStart.y) & 1) != 0 || y < 0 || y >= picture.Height())
            continue;
        for (int x = cursorStart.x; x < cursorStart.x + w; ++x) {
            if (((x - cursorStart.x) & 1) != 0 || x < 0 || x >= picture.Width())
                continue;
            const uint32_t p = picture.Pixel(x, y);
            // Flips the three colour bytes and keeps the top one: 0xFF203040 becomes 0xFFDFCFBF.
            // Nothing has to be flipped back, as each paint starts from a new bitmap.
            picture.SetPixel(x, y, (p & 0xFF000000u) | (~p & 0x00FFFFFFu));
        }
    }
}
