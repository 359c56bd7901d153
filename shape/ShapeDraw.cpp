// Plan drawing of an outline: edges, control points and handles, point heights and edge lengths.
// Markers and labels are queued until the device draws sprites and text.
#include "shape/Shape.h"

#include "core/Edition.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PolylineEdit.h"
#include "core/Vec2.h"
#include "objects/ViewMaterial.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"

#include <cmath>
#include <utility>

namespace {

constexpr const char* kPointMarker = "data\\ui\\ctrlpoint.dds";
constexpr const char* kLockedMarker = "data\\ui\\lockedctrlpoint.dds";
constexpr const char* kSelectedMarker = "data\\ui\\SelCtrlPoint.dds";
constexpr const char* kSelectedLockedMarker = "data\\ui\\sellockedctrlpoint.dds";
constexpr const char* kHandleMarker = "data\\ui\\tanpoint.dds";
constexpr const char* kGreyMarker = "data\\ui\\grayctrlpoint.dds";
constexpr uint32_t kHandleLineColour = 0xFFFFFBA7;

// The point's screen position when it projects into the view.
bool OnScreen(const Vec3& p, Vec2& screen)
{
    const RenderContext* view = ShapeViewState::Current().view;
    if (!view)
        return false;
    const unsigned code = ProjectPoint(p, screen, view->Viewport, view->ViewProjection);
    // Fails when any one of the five bits is set.
    return (code & (OutLeft | OutRight | OutTop | OutBottom | OutBehind)) == 0;
}

// Tests only the bit for lying behind the eye, so a point off to the side still counts; without a
// view the answer is false.
bool InFrontOfEye(const Vec3& p)
{
    const RenderContext* view = ShapeViewState::Current().view;
    Vec2 screen;
    return view && !(ProjectPoint(p, screen, view->Viewport, view->ViewProjection) & OutBehind);
}

void Marker(const Vec3& at, const char* texture, float dx = 0.0f)
{
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::WorldSprite;
    item.points = {at};
    item.size = 7.0f * ShapeViewState::DisplayScale();
    item.texture = texture;
    item.uv = {dx, 0.0f}; // screen offset in pixels
    DrawQueue::Add(std::move(item));
}

void Label(const Vec3& anchor, const std::wstring& text, float height, uint32_t colour, float dx,
           float dy, const Vec3& along = {0, 0, 0}, float offset = 0.0f)
{
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::Text;
    // The second entry is a direction, not a position, and is zero when the label has none.
    item.points = {anchor, along};
    item.size = height;
    item.colour = colour;
    item.text = text;
    item.value = offset;
    item.uv = {dx, dy};
    DrawQueue::Add(std::move(item));
}

} // namespace

// Takes the label offset from the view material's plan line width when that material has a custom
// view and a nonzero line type, else 0. The float argument picks the overload below.
void Shape::DrawPlan(bool controlPoints, bool showLengths, int edgeFlag, uint32_t edgeColour,
                     const ViewMaterial* viewMaterial) const
{
    const bool ownLine = viewMaterial && viewMaterial->CustomView && viewMaterial->PlanLineStyle.type != 0;
    DrawPlan(controlPoints, showLengths, edgeFlag, edgeColour, ownLine ? viewMaterial->PlanLineStyle.width : 0.0f);
}

void Shape::DrawPlan(bool controlPoints, bool showLengths, int edgeFlag, uint32_t edgeColour,
                     float labelOffset) const
{
    poly.DrawPlanEdges(edgeFlag, edgeColour, 0.0f);
    if (controlPoints)
        DrawControlPoints();
    if (showLengths)
        DrawAutoDimensions(labelOffset);
}

void Shape::DrawAutoDimensions(float labelOffset) const
{
    if (DesignSettings().AutoDim && (alwaysShowLengths || ShapeViewState::Current().editPoints))
        DrawEdgeLengths(labelOffset, false, 0, -1, 0, 0, 0);
}

void Shape::DrawControlPoints() const
{
    const bool handles = ShapeViewState::Current().handles;
    // The same measure Marker uses for the sprite size, so the shift of a coinciding handle grows
    // with the display scale.
    const float half = 7.0f * ShapeViewState::DisplayScale();
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        const std::vector<CurvePoint>& pts = curves[ci]->points;
        for (size_t k = 0; k < pts.size(); ++k) {
            const CurvePoint& p = pts[k];
            const Vec3 world = ToWorld(p.position);
            Vec2 screen;
            // A point outside the view also hides its handles, even when one of them would be
            // visible.
            if (!OnScreen(world, screen))
                continue;
            const bool locked =
                lockChannel >= 0 && lockChannel < 16 && p.data[lockChannel] > kEpsilon;
            const int32_t id = SubObjectId::Make(int(k), int(ci), slot);
            // Relies on the selection being sorted, as ToggleSelected and ApplyCornerRounding
            // leave it.
            if (!std::binary_search(selection.begin(), selection.end(), id)) {
                Marker(world, locked ? kLockedMarker : kPointMarker);
                continue;
            }
            if (handles && (p.type == CurvePoint::Bezier || p.type == CurvePoint::BezierCorner)) {
                const Vec3 in = ToWorld(p.inHandle), out = ToWorld(p.outHandle);
                const Vec3 line[3] = {in, world, out};
                DrawClippedPolyline(line, 3, false, 0, kHandleLineColour, 0.0f);
                // Filled by the visibility tests and not used further.
                Vec2 s;
                // A handle on its point is shown beside the point's marker.
                if (OnScreen(in, s))
                    Marker(in, kHandleMarker, WithinEachAxis(in, world, 0.1f) ? -half : 0.0f);
                if (OnScreen(out, s))
                    Marker(out, kHandleMarker, WithinEachAxis(out, world, 0.1f) ? half : 0.0f);
            }
            Marker(world, locked ? kSelectedLockedMarker : kSelectedMarker);
        }
    }
}

// Queues one grey marker for each point, selected or not, without testing whether it is on screen.
void Shape::DrawPointMarkers() const
{
    for (const Curve* c : curves) {
        for (const CurvePoint& p : c->points)
            Marker(ToWorld(p.position), kGreyMarker);
    }
}

// Labels each selected point in front of the eye with its value in the height channel, not with
// its world height. The guide line, by contrast, runs from the base height to the point's world
// position, so the two can differ.
void Shape::DrawPointHeights(float baseHeight) const
{
    if (!TheEdition().pointHeightLabels)
        return;
    const ShapeViewState& state = ShapeViewState::Current();
    const SettingsValues& settings = DesignSettings();
    const float height = float(settings.AutoDimFontHeight);
    const uint32_t colour = state.viewKind == 0 ? settings.PlanAutoDimColor : settings.AutoDimColor;
    // Only view kinds 2 and -1 get the guide line down to the base height.
    const bool perspective = state.viewKind == 2 || state.viewKind == -1;
    for (int32_t id : selection) {
        const Curve* c = CurveOf(id);
        const int k = SubObjectId::Point(id);
        // Ids that match no curve or no point are passed over before the point is read.
        if (!c || k >= int(c->points.size()))
            continue;
        const CurvePoint& p = c->points[size_t(k)];
        const Vec3 world = ToWorld(p.position);
        if (!InFrontOfEye(world))
            continue;
        // Without a valid channel the label reads 0.
        const float value = heightChannel >= 0 && heightChannel < 16 ? p.data[heightChannel] : 0.0f;
        const std::wstring text = FormatValue(kValueLength, value, 1);
        // Centred 1.5 text heights above the point; a white label gets a dark shadow first.
        if (colour == 0xFFFFFFFFu)
            Label(world, text, height, 0xFF202020, -1.0f, -1.5f * height - 1.0f);
        Label(world, text, height, colour, 0.0f, -1.5f * height);
        if (!perspective)
            continue;
        const Vec3 foot{world.x, baseHeight, world.z};
        const Vec3 guide[2] = {foot, world};
        DrawLineStrip(guide, 2, false, 0xFF00FFFF);
        // Each arrow head is 4 long, so below 8 the two would overlap. At height 20 over a base of
        // 0 they run from 16 to 20 and from 4 to 0.
        if (std::fabs(world.y - baseHeight) > 8.0f) {
            const float dir = world.y > baseHeight ? 1.0f : -1.0f;
            DrawArrowHead(world - Vec3{0, 4.0f * dir, 0}, world, 0.5f, 0xFF00FFFF);
            DrawArrowHead(foot + Vec3{0, 4.0f * dir, 0}, foot, 0.5f, 0xFF00FFFF);
        }
    }
}

// A colour or height of 0 (or less) takes the design's label colour and size; the font and style
// bits are the label drawer's, which draws the queued labels in the program's label font.
void Shape::DrawEdgeLengths(float offsetWidth, bool bearings, int textColour, int /*font*/, int textHeight,
                            int /*styleBits*/, int unitOption) const
{
    const RenderContext* view = ShapeViewState::Current().view;
    const int unitKind = DimensionUnitKind(unitOption);
    const float rotation = ShapeViewState::Current().planRotation * 0.017453292f;
    // A rotation of 0 gives north along +z, and one of 90 degrees gives -x.
    const Vec3 north{-std::sin(rotation), 0.0f, std::cos(rotation)};
    const uint32_t colour = textColour != 0 ? uint32_t(textColour) : DesignSettings().PlanAutoDimColor;
    const float height = textHeight > 0 ? float(textHeight) : float(DesignSettings().AutoDimFontHeight);
    for (const std::vector<Vec3>& run : poly.GetSourceRuns()) {
        // The length in space places the label, while the plan length is what it shows: a rise of
        // 30 over 40 is 50 long and reads 40.
        float length = 0.0f, planLength = 0.0f;
        for (size_t i = 1; i < run.size(); ++i) {
            length += Length(run[i] - run[i - 1]);
            planLength += std::hypot(run[i].x - run[i - 1].x, run[i].z - run[i - 1].z);
        }
        // Also drops runs with fewer than two points, whose length stays 0, so the reads of front
        // and back below have points to read.
        if (!(length > 0.1f))
            continue;
        // Walks the segments until the distance s falls inside one. With segments of 30 and 50, an
        // s of 40 lies 0.2 along the second. The last segment takes whatever is left, held to its
        // end, and a segment of no length gives its start instead of a division by zero.
        auto along = [&](float s) {
            for (size_t i = 1; i < run.size(); ++i) {
                const float l = Length(run[i] - run[i - 1]);
                if (s <= l || i + 1 == run.size())
                    return run[i - 1] +
                           (run[i] - run[i - 1]) * (l > 0.0f ? std::min(s / l, 1.0f) : 0.0f);
                s -= l;
            }
            return run.back();
        };
        const Vec3 anchor = along(0.5f * length);
        // A short chord across the middle follows the edge there, which on a curved run can differ
        // from the line between its ends.
        Vec3 direction = along(0.51f * length) - along(0.49f * length);
        direction.y = 0.0f;
        Vec3Normalize(direction);
        // Only edges long enough on screen get a label.
        if (view) {
            Vec2 s0, s1;
            // An edge reaching behind the eye has no screen length to measure.
            if ((ProjectPoint(run.front(), s0, view->Viewport, view->ViewProjection) |
                 ProjectPoint(run.back(), s1, view->Viewport, view->ViewProjection)) &
                OutBehind)
                continue;
            const float dx = s1.x - s0.x, dy = s1.y - s0.y;
            // 2500 is 50 pixels squared, measured straight between the projected ends and not
            // along a curve.
            if (!(dx * dx + dy * dy > 2500.0f))
                continue;
        }
        Label(anchor, FormatValue(unitKind, planLength, 1), height, colour, 0.0f, 0.0f, direction, offsetWidth);
        if (!bearings)
            continue;
        // Only an edge that simplifies to two points in the plan has a single bearing; a bent one
        // gets an empty label.
        std::vector<Vec3> plan = run;
        for (Vec3& p : plan)
            p.y = 0.0f;
        SimplifyPolyline(plan, false, nullptr, 0.05f);
        const std::wstring bearing =
            plan.size() == 2 ? FormatBearing(direction, north) : std::wstring();
        // The negated offset sets the bearing opposite the length label across the edge.
        Label(anchor, bearing, height, colour, 0.0f, 0.0f, direction, -offsetWidth);
    }
}
