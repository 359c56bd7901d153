/*
 * Draws the plan view of the terrain sculptors: a styled line for screen and pictures, then edges,
 * points and lengths for a selection on screen. PlanDrawPurpose is asked first and ends the
 * drawing when it gives 0. The styled line is kept in a pointer that the owner holds, so its
 * points are handed over only once and the owner must reset it when its outline changes.
 */
#include "terrain/SculptorDraw.h"

#include "core/LineStyle.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"
#include "plan/dimensions/WideLine.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Poly.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

namespace sculptor {

namespace {
constexpr int kWalkthroughMode = 1;
constexpr uint32_t kScreenOrPicture = 0x3;
} // namespace

uint32_t PlanDrawPurpose()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0 || context->lighting.mode == kWalkthroughMode)
        return 0;
    // Gives the whole purpose value, not just the two tested bits, so a caller's test against 1
    // holds only when no other bit is set.
    return context->purpose & kScreenOrPicture ? context->purpose : 0;
}

void DrawPlanLine(std::shared_ptr<WideLine>& line, const std::vector<std::vector<Vec3>>& polylines, bool closed,
                  const LineStyle& style, const Object& owner)
{
    if (style.type == 0)
        return;
    // Once the line exists the polylines are ignored, which is why callers may pass an empty list
    // then. The style is handed over at each draw, so a style change needs no new line.
    if (!line) {
        if (polylines.empty())
            return;
        line = std::make_shared<WideLine>(style, polylines, closed, kNone, 0.0f, false, false);
    }
    // The low 24 bits are used; a float holds every whole number of that size exactly, so
    // neighbouring priorities stay apart.
    line->Draw(style, float(owner.GetRenderPriority() & 0xFFFFFF));
}

void DrawPlanLine(std::shared_ptr<WideLine>& line, const std::vector<std::vector<Vec3>>& polylines, bool closed,
                  const std::wstring& styleText, const Object& owner)
{
    LineStyle style;
    style.Parse(styleText);
    DrawPlanLine(line, polylines, closed, style, owner);
}

uint32_t SelectionColour()
{
    // Without a current context the colour is the one for the other views.
    const RenderContext* context = RenderContext::Current();
    const SettingsValues& settings = DesignSettings();
    return context && context->viewKind == 0 ? settings.PlanSelectedColor : settings.SelectedColor;
}

void DrawOutlineEdges(const std::vector<Vec3>& points, bool closed, const Object& owner, bool crossing)
{
    if (points.size() < 2)
        return;
    Poly outline;
    outline.points = points;
    outline.closed = closed;
    const bool highlight = owner.HasState(Object::StateHighlighted);
    outline.DrawPlanEdges(highlight ? 1 : 0, crossing ? 0xFF0000FFu : 0xFFFFFFFFu, 0.0f);
}

float LabelOffset(const std::wstring& styleText)
{
    LineStyle style;
    style.Parse(styleText);
    return style.type == 0 ? 0.0f : style.width;
}

void DrawOutlineLengths(const Shape& shape, float offset)
{
    if (DesignSettings().AutoDim)
        shape.DrawPlanOutline(offset);
}

void DrawSideLengths(const std::vector<Vec3>& points, float offset)
{
    if (points.size() < 2 || !DesignSettings().AutoDim)
        return;
    Shape sides;
    // A temporary open shape lends its outline labels to a bare list of points; it must be rebuilt
    // before it is drawn.
    sides.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), false);
    sides.Rebuild(0, 0.0f);
    DrawOutlineLengths(sides, offset);
}

void DrawCornerSideLengths(const Vec3 corners[4], const std::wstring& styleText)
{
    // Three corners in this order make two sides, 3 to 2 and 2 to 1.
    DrawSideLengths({corners[3], corners[2], corners[1]}, LabelOffset(styleText));
}

void DrawOutlineObject(std::shared_ptr<WideLine>& line, const Shape& lineShape, const Shape& shown,
                       const std::wstring& styleText, const Object& owner, bool crossing, bool showLengths,
                       float offset)
{
    const uint32_t purpose = PlanDrawPurpose();
    if (purpose == 0)
        return;
    // The curves are turned into polylines only while no line is kept, which saves that work on
    // later draws.
    DrawPlanLine(line, line ? std::vector<std::vector<Vec3>>() : lineShape.poly.GetCurvePolylines(), true, styleText,
                 owner);
    const bool highlighted = owner.HasState(Object::StateHighlighted);
    // A picture gets the styled line alone; selection marks are for the screen.
    if (purpose != 1 || owner.HasHost() || !(owner.IsSelected() || highlighted))
        return;
    shown.poly.DrawPlanEdges(highlighted ? 1 : 0, crossing ? 0xFF0000FFu : 0xFFFFFFFFu, 0.0f);
    if (owner.IsSelected() && ShapeViewState::Current().editPoints)
        shown.DrawControlPoints();
    if (showLengths)
        DrawOutlineLengths(shown, offset);
}

void DrawGroundRectangle(std::shared_ptr<WideLine>& line, const Vec3 corners[4], const std::wstring& styleText,
                         const Object& owner)
{
    const uint32_t purpose = PlanDrawPurpose();
    if (purpose == 0)
        return;
    const std::vector<Vec3> outline(corners, corners + 4);
    DrawPlanLine(line, {outline}, true, styleText, owner);
    if (purpose != 1 || !(owner.IsSelected() || owner.HasState(Object::StateHighlighted)))
        return;
    // A highlight alone shows the edges, while the side lengths need a real selection.
    DrawOutlineEdges(outline, true, owner, false);
    if (owner.IsSelected())
        DrawCornerSideLengths(corners, styleText);
}

Rect2 OutlineScreenRect(const Vec3* points, size_t count)
{
    Poly poly;
    poly.points.assign(points, points + count);
    poly.closed = true;
    return OutlineViewRect(poly);
}

} // namespace sculptor
