/*
 * Draws an open line of straight segments at one height above the ground, with measurements, arrow
 * heads and vertical extension lines. The shape holds the edited points; Rebuild drops them onto
 * the ground and derives groundPoints, topPoints and bounds, which drawing, picking and the view
 * rectangle use. Changes to the shape or the elevation therefore end in MarkChanged, while the
 * colours and the walkthrough flag are read directly by Draw. Property ids 13 to 16 carry the same
 * four values through the class table, the panel and the property calls.
 */
#include "plan/dimensions/Dimension.h"

#include "core/GeomTests.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/DimensionPropDlg.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/TextUtils.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int kDimTitleType = 0, kDimGroupType = 1, kDimStaticType = 2, kDimToggleType = 11, kDimColorType = 16,
              kDimShapeOptionsType = 25, kDimCurveCommandsType = 29;
constexpr uint32_t kDimNameId = 6442; // "3D Dimension"
constexpr float kDimNoGround = -9999999.0f;
// Rays that find the ground under a vertex start and end this far up and down.
constexpr float kDimRayReach = 7200.0f;
// The extension lines end this far above the measured line.
constexpr float kDimExtensionOvershoot = 6.0f;

// Colours are stored with red and blue exchanged.
uint32_t DimSwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// A value that is not finite becomes 48, the elevation of the class table; anything else is held
// between 0 and the maximum.
float DimClampElevation(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, Dimension::kMaxElevation) : 48.0f; }

Prop DimGroup(int id, const std::wstring& label, const wchar_t* params)
{
    return Prop(id, label, kDimGroupType, params, L"Dimension", {}, 0, 0);
}
// Colours travel through the property rows as decimal text, which DimReadColor parses in base 10:
// 0xFF00FFFF is "4278255615".
Prop DimColorRow(int id, uint32_t colour, uint32_t labelId)
{
    return Prop(id, std::to_wstring(colour), kDimColorType, StringTable::Text(labelId), {}, {}, 0, 0);
}
Prop DimElevationRow(float value)
{
    return Prop::MakeFloat(15, kValueLength, value, 0, 0, Dimension::kMaxElevation, StringTable::Text(6289));
}

// Text that is empty or not a number parses as 0 and so counts as off.
bool DimPositive(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

uint32_t DimReadColor(const std::wstring& text) { return uint32_t(std::wcstoul(text.c_str(), nullptr, 10)); }

// Pixel position of a world point in the view; false behind the camera.
bool DimProject(const RenderContext& view, const Vec3& point, float& x, float& y)
{
    Vec3 ndc;
    const Mat4& m = view.ViewProjection;
    // The divisor of the projection, tested before it is used: at or behind the camera the divided
    // point would be meaningless or mirrored. Written as a negated test, it turns away NaN too.
    const float w = point.x * m.m[3] + point.y * m.m[7] + point.z * m.m[11] + m.m[15];
    if (!(w > 1e-6f))
        return false;
    Mat4TransformPointProjective(m, ndc, point);
    // Maps -1..1 to pixels. y is flipped because pixel rows count downwards; the middle of an 800
    // by 600 viewport at the origin becomes (400, 300).
    x = std::round(view.Viewport.left + (ndc.x * 0.5f + 0.5f) * view.Viewport.width);
    y = std::round(view.Viewport.top + (0.5f - ndc.y * 0.5f) * view.Viewport.height);
    return true;
}

} // namespace

Dimension::Dimension(const ObjectHandle& handle) : Object(handle)
{
    // Interactive views and offline pictures only.
    RenderPurposeMask = 3;
    SetStateBits(StateReceivesShadows | StateCastsShadows | StateMaterialList | StatePlanShadow, false);
    SetStateBits(StateElevation, true);
}

Dimension::~Dimension() = default;

PropList& Dimension::DefaultProps()
{
    static PropList table;
    return table;
}

// A filled table ends the call at once. The table is registered last, when it has all its rows.
void Dimension::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kDimNameId), kDimTitleType, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The first base row is skipped, since row 11 above takes its place.
    bool first = true;
    for (const Prop& row : Object::DefaultProps()) {
        if (!first)
            t.Set(row);
        first = false;
    }
    t.Set(DimGroup(12, StringTable::Text(6229), L"1"));
    t.Set(DimColorRow(13, 0xFF00FFFFu, 6315));
    t.Set(DimColorRow(14, 0xFFFFFFFFu, 6573));
    t.Set(DimElevationRow(48.0f));
    t.Set(Prop::MakeChoice(16, 0, StringTable::Text(6371)));
    t.Set(Prop(17, StringTable::Text(6286), kDimToggleType, {}, {}, {}, 0, 0));
    t.Set(Prop(18, {}, kDimShapeOptionsType, {}, {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, t);
}

// Fills the class table first, so it also works before any other call has done so. A row missing
// from the table leaves the colours as they are, but gives an elevation of 0 and a walkthrough
// flag that is off. The points become one open line of straight segments.
void Dimension::InitFromPoints(const std::vector<Vec3>& points)
{
    InitDefaultProps();
    const PropList& d = DefaultProps();
    if (const Prop* r = d.Find(13))
        lineColor = DimReadColor(r->value);
    if (const Prop* r = d.Find(14))
        textColor = DimReadColor(r->value);
    const Prop* height = d.Find(15);
    elevation = DimClampElevation(height ? std::wcstof(height->value.c_str(), nullptr) : 0.0f);
    const Prop* walk = d.Find(16);
    showInWalkthrough = walk && DimPositive(walk->value);
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line), false);
    MarkChanged(1);
}

void Dimension::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

// The height is the elevation itself, not the middle of the bounds, because Translate adds its
// offset to pivot.y to get the new elevation.
Vec3 Dimension::GetMovePivot() const
{
    if (Box3IsEmpty(bounds))
        return {0, elevation, 0};
    const Vec3 centre = Box3Center(bounds);
    return {centre.x, elevation, centre.z};
}

// Starts from the reference matrix and not from the current one, so repeated calls in one drag do
// not add up. Height never enters the matrix: a height move changes the elevation, and a plan move
// uses x and z alone. A pivot at 48 with an offset of -60 would give -12 and is held at 0.
void Dimension::Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly, bool snap)
{
    (void)snap;
    Mat4 matrix = reference;
    if (heightOnly) {
        elevation = DimClampElevation(pivot.y + offset.y);
    } else if (offset.x != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, 0.0f, offset.z);
        Mat4Multiply(matrix, move);
    }
    SetTransform(matrix);
}

void Dimension::TransformShape(const Mat4& matrix)
{
    shape.Transform(matrix);
    MarkChanged(1);
}

// Turns any shape into something that can be measured: holes are removed, the first curve is
// opened and every segment is made straight.
void Dimension::TakeShape(const Shape& source, int /*classId*/)
{
    shape.CopyFrom(source, 0);
    shape.mergeHoles = false;
    // Twice, as holes of holes may remain after the first pass.
    shape.RemoveHoles();
    shape.RemoveHoles();
    // Opening the curve drops the edge from the last point back to the first, so that edge is not
    // measured. A shape left without curves is passed over.
    if (!shape.curves.empty())
        shape.curves[0]->closed = false;
    shape.SetPointType(CurvePoint::Line, true, false);
    MarkChanged(1);
}

bool Dimension::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

std::wstring Dimension::GetDescription(int& nameId) const
{
    nameId = int(kDimNameId);
    return {};
}

// Puts the whole line at one height, the highest ground under any vertex plus the elevation. With
// ground at 0 and 24 and an elevation of 48, the line lies at 72 and the extension lines run from
// 0 and 24 up to 78.
void Dimension::Rebuild()
{
    shape.SetPointType(CurvePoint::Line, true, false);
    shape.GetWorldPoints(groundPoints);
    float top = kDimNoGround;
    DesignHost& design = TheDesignHost();
    for (Vec3& p : groundPoints) {
        const float g = design.GroundHeight(p.x, p.z);
        // A ground height that is not finite counts as 0, so it cannot spoil the maximum or the
        // bounds.
        p.y = std::isfinite(g) ? g : 0.0f;
        top = std::max(top, p.y);
    }
    // Copied once the ground heights are known, so that both lists share x, z and index. Draw and
    // Pick pair them by index to form the extension lines.
    topPoints = groundPoints;
    for (Vec3& p : topPoints)
        p.y = top + elevation + kDimExtensionOvershoot;
    shape.Rebuild(0, top + elevation, kNone, false, kNone, 0);
    // The line alone would leave out the extension lines, so the bounds are widened to their lower
    // and upper ends.
    bounds = shape.poly.GetBounds();
    for (const std::vector<Vec3>* list : {&groundPoints, &topPoints})
        for (const Vec3& p : *list)
            Box3Extend(bounds, p);
}

// Uses the ends of the extension lines as corners, so the frame takes in their full height. Empty
// until Rebuild has found points.
Rect2 Dimension::GetViewRect() const
{
    if (groundPoints.empty())
        return kEmptyRect2;
    Poly corners;
    corners.points = groundPoints;
    corners.points.insert(corners.points.end(), topPoints.begin(), topPoints.end());
    return OutlineViewRect(corners);
}

// Gives two heads per segment, each with its tip on a vertex and its base set back by inset along
// the segment. From x = 0 to 20 with an inset of 6, the bases lie at 6 and 14 and the tips at 0
// and 20.
std::vector<Dimension::ArrowHeadPlace> Dimension::ArrowHeadsOf(const std::vector<Vec3>& points, float inset)
{
    std::vector<ArrowHeadPlace> heads;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[i + 1];
        Vec3 u = b - a;
        const float length = Length(u);
        // In a segment of at most two insets the heads would meet or overlap, so it gets none;
        // with an inset of 6 that is any length up to 12. A NaN length is skipped as well.
        if (!(length > 2.0f * inset))
            continue;
        // Guards the division when the inset is 0 and a tiny segment gets past the test above.
        if (length > 1e-5f)
            u = u * (1.0f / length);
        heads.push_back({a + u * inset, a});
        heads.push_back({b - u * inset, b});
    }
    return heads;
}

// Returns the line width and the arrow inset in world units. Perspective uses fixed sizes and is
// tested first, so printing does not alter it. In print the inset is a tenth of an inch: at 300
// dpi and 0.5 units per pixel, 300 * 0.1 * 0.5 = 15. On screen it stays 16 pixels, here 8 units.
Dimension::DrawMeasures Dimension::MeasuresFor(bool perspective, bool printing, float dpi, float printLineWidth,
                                               float pixelSize)
{
    if (perspective)
        return {0.25f, 6.0f};
    if (printing)
        return {dpi * printLineWidth * pixelSize, dpi * 0.1f * pixelSize};
    return {0.25f, 16.0f * pixelSize};
}

// Outside perspective the dimension shows for both purposes, printing or not. In perspective,
// printing hides it for purpose 2, and a running walkthrough hides it for purpose 1 unless
// showInWalkthrough is set.
bool Dimension::ShownIn(bool perspective, uint32_t purpose, bool printing, bool walkthrough) const
{
    if (purpose != 1 && purpose != 2)
        return false;
    if (!perspective)
        return true;
    if (purpose == 2 && printing)
        return false;
    if (purpose == 1 && walkthrough && !showInWalkthrough)
        return false;
    return true;
}

void Dimension::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || shape.curves.empty())
        return;
    const bool perspective = context->viewKind == 2;
    const bool printing = g_Device && g_Device->printing;
    if (!ShownIn(perspective, context->purpose, printing, TheRenderHost().WalkthroughRunning()))
        return;
    // A scale of zero or less is replaced by 1, since it would otherwise reduce the line width and
    // the inset to nothing.
    const float pixel = context->unitsPerPixel > 0.0f ? context->unitsPerPixel : 1.0f;
    const DrawMeasures measures = MeasuresFor(perspective, printing, g_Device ? float(g_Device->offlineDpi) : 96.0f,
                                              DesignSettings().PrintDimLineWidth, pixel);
    std::vector<Vec3> points;
    shape.GetWorldPoints(points);
    // The measurements are drawn before the loop further down rewrites the heights in points.
    DrawAutoDimensions(points, false, textColor, 1.0f, 0.0f);
    if (perspective) {
        shape.poly.DrawLines(lineColor);
    } else {
        LineStyle style;
        style.type = 1;
        style.width = measures.width;
        style.corner = 1;
        style.color = lineColor;
        shape.poly.DrawStyledOutline(style, kNone, false, 0.0f);
    }
    // The heads point at the measured line's height, not at the drawn vertices'.
    const float lineHeight = topPoints.empty() ? 0.0f : topPoints[0].y - kDimExtensionOvershoot;
    // Taking the overshoot off the top points gives back the height of the line: 78 - 6 = 72 in
    // the example at Rebuild.
    for (Vec3& p : points)
        p.y = lineHeight;
    for (const ArrowHeadPlace& head : ArrowHeadsOf(points, measures.inset))
        DrawArrowHead(head.base, head.tip, 0.5f, lineColor);
    if (context->viewKind == 2 || context->viewKind == -1)
        for (size_t i = 0; i < groundPoints.size() && i < topPoints.size(); ++i) {
            const Vec3 line[2] = {groundPoints[i], topPoints[i]};
            DrawLineStrip(line, 2, false, lineColor);
        }
    // Control points replace the frame only while the object is selected and point editing is on;
    // an object that is merely highlighted gets the frame.
    if (IsSelected() || HasState(StateHighlighted)) {
        if (IsSelected() && ShapeViewState::Current().editPoints)
            shape.DrawControlPoints();
        else
            DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
    }
}

// Tries the measured line first and the extension lines after it, each reporting its own hit. The
// extension lines are compared in world space to find the nearest one, and only that one is then
// tested in pixels.
void Dimension::Pick(PickQuery& query)
{
    Vec3 hit;
    int index = 0;
    const float t = PickOutlineDistance(shape.poly, query, hit, index);
    if (t < 9999999.0f)
        PickQuery::RecordHit(query, this, hit, Vec3{0, 1, 0}, t, 0, -1);
    // -1 means that nothing was found yet; it cannot be mistaken for a real squared distance,
    // which is never negative.
    float bestSq = -1.0f;
    Vec3 onRay, onLine;
    for (size_t i = 0; i < groundPoints.size() && i < topPoints.size(); ++i) {
        Vec3 a, b;
        if (!ClosestPointsOfSegments(query.Start, query.End, groundPoints[i], topPoints[i], a, b))
            continue;
        const Vec3 gap = a - b;
        const float sq = Dot(gap, gap);
        if (bestSq < 0.0f || sq < bestSq) {
            bestSq = sq;
            onRay = a;
            onLine = b;
        }
    }
    // The pixel test needs a view to project with, so without one the extension lines cannot be
    // hit.
    const RenderContext* view = ShapeViewState::Current().view;
    if (bestSq < 0.0f || !view)
        return;
    float ax, ay, bx, by;
    if (!DimProject(*view, onRay, ax, ay) || !DimProject(*view, onLine, bx, by))
        return;
    const float s = ShapeViewState::DisplayScale();
    const float dx = ax - bx, dy = ay - by;
    // The reach is 7 pixels times the display scale, whatever the zoom. Squares are compared to
    // save a root: a gap of 6 by 8 gives 100, which misses at scale 1 (49) and hits at scale 2
    // (196).
    if (dx * dx + dy * dy < (7.0f * s) * (7.0f * s))
        PickQuery::RecordHit(query, this, onLine, Vec3{0, 1, 0}, std::sqrt(bestSq), 0, -1);
}

// Adds the title only to an empty list. Rows 13 to 16 show this object's values under the ids that
// SetProperty accepts.
void Dimension::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kDimNameId), kDimTitleType, {}, {}, {}, 0, 0));
    props.Set(DimGroup(12, StringTable::Text(6229), L"1"));
    props.Set(DimColorRow(13, lineColor, 6315));
    props.Set(DimColorRow(14, textColor, 6573));
    props.Set(DimElevationRow(elevation));
    props.Set(Prop::MakeChoice(16, showInWalkthrough ? 1 : 0, StringTable::Text(6371)));
    props.Set(Prop(17, StringTable::Text(6286), kDimToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(18, {}, kDimShapeOptionsType, {}, {}, {}, 0, 0));
    props.Set(Prop(19, {}, kDimCurveCommandsType, {}, {}, {}, 0, 0));
    props.Set(DimGroup(20, StringTable::Text(1928), L"0"));
    // For display only, as SetProperty has no case for it. The length comes from the poly that
    // Rebuild made, so it follows an edit after the next rebuild.
    props.Set(Prop(21, FormatValue(kValueLength, shape.poly.GetPlanLength(), 0), kDimStaticType,
                   StringTable::Text(7111), {}, {}, 0, 0));
}

// Only the elevation calls MarkChanged, because Rebuild works it into the points; the colours and
// the walkthrough flag are not used there. Unknown ids are ignored.
void Dimension::SetProperty(int id, const std::wstring& value)
{
    switch (id) {
    case 13: lineColor = DimReadColor(value); return;
    case 14: textColor = DimReadColor(value); return;
    case 15: {
        wchar_t* end = nullptr;
        const float v = std::wcstof(value.c_str(), &end);
        // Unreadable or infinite input keeps the old elevation, unlike DimClampElevation, which
        // would put 48 in its place.
        if (end == value.c_str() || !std::isfinite(v))
            return;
        elevation = std::clamp(v, 0.0f, kMaxElevation);
        MarkChanged(1);
        return;
    }
    case 16: showInWalkthrough = DimPositive(value); return;
    default: return;
    }
}

// Writes text in the form SetProperty parses, and leaves value untouched for other ids.
void Dimension::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = std::to_wstring(lineColor); return;
    case 14: value = std::to_wstring(textColor); return;
    case 15: {
        wchar_t text[64];
        std::swprintf(text, 64, L"%f", double(elevation));
        value = text;
        return;
    }
    case 16: value = std::to_wstring(int(showInWalkthrough)); return;
    default: return;
    }
}

// The derived points and bounds are not written, as Rebuild makes them again from the shape and
// the elevation. The colour swap undoes itself, so Load applies the same function: 0xFF112233 is
// stored as 0xFF332211 and comes back unchanged.
void Dimension::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteValue(L"Version", std::to_wstring(kVersion), 101);
    stream.WriteUnsigned(L"LineColor", DimSwapRedBlue(lineColor));
    stream.WriteUnsigned(L"TextColor", DimSwapRedBlue(textColor));
    stream.WriteValue(L"Elevation", FloatToText(elevation, 0));
    stream.WriteValue(L"Roamview", std::to_wstring(int(showInWalkthrough)), 101);
    shape.Save(stream);
}

void Dimension::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    uint32_t colour = 0;
    // A file without the line colour keeps the default, never an invisible line.
    if (stream.ReadUnsigned(L"LineColor", colour))
        lineColor = DimSwapRedBlue(colour);
    if (stream.ReadUnsigned(L"TextColor", colour))
        textColor = DimSwapRedBlue(colour);
    // Starts at 0, so a file without an elevation puts the line at the height of the highest
    // ground; the 48 of DimClampElevation applies only to a value that is not finite.
    float height = 0.0f;
    stream.ReadFloat(L"Elevation", height);
    elevation = DimClampElevation(height);
    int32_t walk = 0;
    stream.ReadInt(L"Roamview", walk);
    showInWalkthrough = walk > 0;
    shape.Load(stream);
    // Comes last, once the shape and the elevation are both in place, since the derived points
    // still have to be made from them.
    MarkChanged(1);
}

std::unique_ptr<PropDlg> Dimension::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<DimensionPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, -1, kCurveCommandsRow);
    return panel;
}
