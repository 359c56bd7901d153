/*
 * Turns world points and lengths into text on the screen. DrawAutoDimensions and
 * DrawSegmentLengths project each span, drop it when an end is behind the viewer or the span is
 * too short on the screen, and hand the formatted length to DrawSegmentLabel. That fills in
 * automatic colour, font and height, measures the text, asks PlaceSegmentLabel for corner and
 * angle, and draws through DrawShadowed. The span and point labels need a current RenderContext
 * and draw nothing without one. No state is kept here between calls; settings are read anew as
 * labels are drawn.
 */
#include "plan/objects/TextUtils.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "plan/objects/LabelText.h"
#include "platform/draw/DrawFont.h"
#include "render/Device.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kFullTurn = 6.2831855f, kHalfTurn = 3.1415927f, kQuarterTurn = 1.5707964f;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
// A segment must be longer than 50 pixels on the screen to be labelled.
// A span is labelled only when longer than 50 pixels on the screen (35 when authoring pictures).
float MinLabelledSq() { return TheRenderHost().AuthoringMode() ? 1250.0f : 2500.0f; }

int32_t AutoDimFont() { return TheRenderHost().FindFontOrDefault(DesignSettings().AutoDimFontName); }

float AutoDimHeight()
{
    // On paper the height follows the printer's resolution, not the display scale: 300 dots per
    // inch with a PrintDimTextHeight of 0.1 gives 30 pixels.
    if (g_Device && g_Device->printing)
        return float(g_Device->offlineDpi) * DesignSettings().PrintDimTextHeight;
    return float(DesignSettings().AutoDimFontHeight) * ShapeViewState::DisplayScale();
}

// A white label gets a dark copy one pixel to its lower right, so it reads on light ground.
void DrawShadowed(const Vec2& at, const std::wstring& text, int32_t font, float height, uint32_t style,
                  uint32_t colour, float angle)
{
    for (const LabelInk& ink : LabelInks(at, colour))
        DrawLabelText(ink.position, text, font, height, style, ink.colour, angle);
}

// Only the OutBehind bit makes this fail; any other bit ProjectPoint sets is ignored. Callers must
// not use the output for a span whose end failed.
bool Project(const RenderContext& view, const Vec3& p, Vec2& out)
{
    return !(ProjectPoint(p, out, view.Viewport, view.ViewProjection) & OutBehind);
}

float ScreenDistance(const Vec2& a, const Vec2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace

std::vector<LabelInk> LabelInks(const Vec2& position, uint32_t colour)
{
    // The black copy comes first so that the white one is painted over it: at (10, 10) black goes
    // to (10, 10) and white to (9, 9). The comparison is exact, so a half transparent white,
    // 0x80FFFFFF, is drawn once like any other colour.
    if (colour == kWhite)
        return {{position, kBlack}, {{position.x - 1.0f, position.y - 1.0f}, colour}};
    return {{position, colour}};
}

uint32_t AutoDimColour()
{
    // Without a current view the colour for views other than the plan applies.
    const View* view = View::Current();
    return view && view->currentView == 0 ? DesignSettings().PlanAutoDimColor : DesignSettings().AutoDimColor;
}

void FormatDimensionText(RText& text, float value, bool formatted, int unitSelector)
{
    std::wstring number;
    if (formatted) {
        number = FormatValue(DimensionUnitKind(unitSelector), value, 1);
    } else {
        // The value is in inches. Unformatted, 100 becomes 100 / 12 = 8.33 and is written as 8, or
        // in metric 100 * 0.0254 = 2.54 and is written as 3.
        const float whole = UsesMetricUnits() ? float(double(value) * 0.0254) : value / 12.0f;
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"%d", RoundHalfAway(double(whole)));
        number = buffer;
    }
    text.Replace(L"<>", number);
}

void DrawSegmentLabel(const std::wstring& text, const Vec2& a, const Vec2& b, uint32_t colour, float offset,
                      int32_t font, float height, uint32_t styleFlags)
{
    if (text.empty())
        return;
    if (colour == 0)
        colour = AutoDimColour();
    if (font == -1)
        font = AutoDimFont();
    const RenderContext* context = RenderContext::Current();
    const bool plan = context && (context->viewKind == 0 || context->viewKind == 1);
    // A world height is divided by the units per pixel, so 12 units at 0.5 units per pixel give 24
    // pixels. Outside the plan kinds a given height is not used and the automatic one replaces it.
    if (height != 0.0f && plan && context->unitsPerPixel > 0.0f)
        height = height / context->unitsPerPixel;
    else
        height = AutoDimHeight();
    // Measured only after font and height are settled, because the placement depends on the final
    // pixel size.
    const Vec2 size = MeasureText(text, font, height, styleFlags, 1.0f, false);
    const SegmentLabelPlace place = PlaceSegmentLabel(a, b, offset, size);
    DrawShadowed(place.position, text, font, height, styleFlags, colour, place.angle);
}

SegmentLabelPlace PlaceSegmentLabel(const Vec2& a, const Vec2& b, float offset, const Vec2& size)
{
    Vec2 u{b.x - a.x, b.y - a.y};
    const float length = std::hypot(u.x, u.y);
    // Guards the division for ends that coincide. With u left at zero both shifts below vanish and
    // the text's corner lands on the middle of the segment.
    if (length > 1e-5f)
        u = {u.x / length, u.y / length};
    const Vec2 m{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    float theta = HeadingAngle(Vec3{u.x, 0.0f, u.y});
    // Brings the angle into the range from zero up to a full turn, which the test for upside-down
    // text relies on.
    while (theta < 0.0f)
        theta += kFullTurn;
    while (theta >= kFullTurn)
        theta -= kFullTurn;
    // Text whose heading lies strictly between a quarter and three quarters of a turn would read
    // upside down, so it is turned by half a turn and u with it.
    const bool flipped = theta > kQuarterTurn && theta < 3.0f * kQuarterTurn;
    if (flipped) {
        theta -= kHalfTurn;
        u = {-u.x, -u.y};
    }
    // The sign of the offset picks a side relative to a and b, but the distance depends on the
    // text's own reading direction. Flipping swaps the two, so the flag is inverted for flipped
    // text and the label stays on the same side of the segment.
    const bool side = flipped != (offset < 0.0f);
    Vec2 n;
    float d;
    if (side) {
        n = {-u.y, u.x};
        d = std::fabs(offset) / 2.0f + 6.0f;
    } else {
        // The corner is the text's top-left, so on this side the whole text height has to be
        // cleared as well. With offset 10 and a text 20 high, d is 20 + 3 + 5 = 28, leaving 8
        // pixels between text and segment; on the other side d is 5 + 6 = 11.
        n = {u.y, -u.x};
        d = size.y + 3.0f + std::fabs(offset) / 2.0f;
    }
    const Vec2 at{m.x - size.x / 2.0f * u.x + d * n.x, m.y - size.x / 2.0f * u.y + d * n.y};
    return {at, -theta};
}

int DrawAutoDimensions(const std::vector<Vec3>& points, bool flatten, uint32_t colour, float offset, float height)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || points.size() < 2)
        return 0;
    int drawn = 0;
    if (colour == 0)
        colour = AutoDimColour();
    // The caller's points stay untouched. With flatten both the projection and the length use the
    // plan: (0, 0, 0) to (36, 48, 0) is labelled as 36 instead of 60.
    std::vector<Vec3> copy = points;
    if (flatten)
        for (Vec3& p : copy)
            p.y = 0.0f;
    for (size_t i = 0; i + 1 < copy.size(); ++i) {
        const Vec3& p0 = copy[i];
        const Vec3& p1 = copy[i + 1];
        Vec2 s0, s1;
        if (!Project(*context, p0, s0) || !Project(*context, p1, s1))
            continue;
        const float dx = s1.x - s0.x, dy = s1.y - s0.y;
        // Written as a negated comparison so that a NaN distance is skipped too.
        if (!(dx * dx + dy * dy > MinLabelledSq()))
            continue;
        Vec3 d = p1 - p0;
        const float length = Length(d);
        Vec3Normalize(d);
        const Vec3 m = (p0 + p1) * 0.5f;
        // The offset is a world distance. It is laid off beside the middle and projected, and the
        // distance on the screen becomes the pixel offset DrawSegmentLabel expects, so the gap
        // follows the zoom.
        const Vec3 q = m + Vec3{-d.z, d.y, d.x} * offset;
        Vec2 sm, sq;
        Project(*context, m, sm);
        Project(*context, q, sq);
        DrawSegmentLabel(FormatValue(kValueLength, length, 1), s0, s1, colour, ScreenDistance(sm, sq), -1, height, 0);
        ++drawn;
    }
    return drawn;
}

void DrawSegmentLengths(const std::vector<Vec3>& centres, const std::vector<Vec3>& directions,
                        const std::vector<float>& lengths, uint32_t colour, float offset,
                        const std::vector<std::wstring>* secondTexts, int32_t font, float height,
                        uint32_t styleFlags, int unitSelector)
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // Lists of different lengths are cut to the shortest, so the indexing below stays in range.
    const size_t count = std::min(centres.size(), std::min(directions.size(), lengths.size()));
    for (size_t j = 0; j < count; ++j) {
        const Vec3& c = centres[j];
        const Vec3& d = directions[j];
        const float length = lengths[j];
        Vec2 sa, sb;
        // The true ends, half the length either way from the centre, decide whether the span is
        // labelled; the label itself is laid along a shorter stretch further down.
        if (!Project(*context, c - d * (length / 2.0f), sa) || !Project(*context, c + d * (length / 2.0f), sb))
            continue;
        const float dx = sb.x - sa.x, dy = sb.y - sa.y;
        if (!(dx * dx + dy * dy > MinLabelledSq()))
            continue;
        Vec2 sc, sq, s0, s1;
        Project(*context, c, sc);
        Project(*context, c + Vec3{-d.z, d.y, d.x} * offset, sq);
        const float g = ScreenDistance(sc, sq);
        // One world unit either side of the centre: the label follows the span where it is.
        Project(*context, c - d, s0);
        Project(*context, c + d, s1);
        DrawSegmentLabel(FormatValue(DimensionUnitKind(unitSelector), length, 1), s0, s1, colour, g, font, height,
                         styleFlags);
        // The list of second texts may be null, shorter than the spans or hold empty entries; such
        // a span gets its length alone.
        if (secondTexts && j < secondTexts->size() && !(*secondTexts)[j].empty())
            DrawSegmentLabel((*secondTexts)[j], s0, s1, colour, -g, font, height, styleFlags);
    }
}

void DrawPointLabel(const Vec3& point, const std::wstring& text, const Vec2& offset)
{
    const RenderContext* context = RenderContext::Current();
    if (text.empty() || !context)
        return;
    Vec2 p;
    if (!Project(*context, point, p))
        return;
    const int32_t font = AutoDimFont();
    const float height = float(DesignSettings().AutoDimFontHeight) * ShapeViewState::DisplayScale();
    const Vec2 size = MeasureText(text, font, height, 0, 1.0f, false);
    // Only the width is halved: the text is centred sideways, while its top edge sits at the
    // projected point plus the offset.
    DrawShadowed({p.x - size.x / 2.0f + offset.x, p.y + offset.y}, text, font, height, 0, AutoDimColour(), 0.0f);
}

void CreateFontByIndex(DrawFont& font, int index, int height)
{
    // Starts from a default font so that no setting of the caller's earlier font survives.
    font = DrawFont();
    // The list answers an empty name for an index outside it.
    font.family = index < 0 ? std::wstring() : TheRenderHost().GetFontName(index);
    font.pixelHeight = height;
}
