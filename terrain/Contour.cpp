/*
 * Keeps an outline at one height, feeds its points to the ground surface and draws it with a label
 * set into a gap. Changes to height, shape or label go through MarkChanged, which also marks the
 * current Terrain unless the design is flat. Rebuild then samples the first curve, derives bounds,
 * the spot flag and the label text, and drops the cached WideLines; LayoutLabel cuts the samples
 * around the label. Draw works from those results and makes the WideLines again when it needs
 * them. CollectSurfacePoints samples the outline afresh but relies on the spot flag from Rebuild.
 */
#include "terrain/Contour.h"

#include "core/GeomTests.h"
#include "core/Vec2.h"
#include "plan/dimensions/WideLine.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PolyVertexInfo.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/RText.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/kernels/PolyOffset.h"
#include "terrain/ContourPropDlg.h"
#include "terrain/PlanBox.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/SculptorValues.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int kCheckRow = 12, kCurveTypeRow = 23, kShapeOptionsRow = 25, kRichTextRow = 18, kListRow = 13,
              kFontRow = 15, kColorRow = 16, kFontStyleRow = 33;
constexpr uint32_t kDefaultLineColor = 0xFF323264;
// Shadows and the plan shadow mean nothing for a line on the ground.
constexpr uint32_t kContourStateCleared = 0x2 | 0x4 | 0x40000;

// In a flat design the line is built and labelled at height 0 while Elevation keeps its stored
// value, so leaving that setting brings the height back.
bool TerrainIsFlat() { return DesignSettings().TerrainResIndex == 1; }

// Empty or non-numeric text parses as 0 and so reads as false, as does a negative number.
bool ReadFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// Text that does not parse yields 0 rather than leaving the old value in place.
float ReadContourNumber(const std::wstring& text)
{
    float value = 0.0f;
    return sculptor::ParseNumber(text, value) ? value : 0.0f;
}

std::wstring DefaultLineStyle()
{
    LineStyle style;
    style.width = 4.0f;
    style.color = kDefaultLineColor;
    return style.Format();
}

std::wstring UnitsListParams()
{
    return StringTable::Text(9969) + L"," + StringTable::Text(9970);
}

Prop CheckRow(int id, bool value, uint32_t label) { return Prop::MakeChoice(id, value ? 1 : 0, StringTable::Text(label), L"0"); }

Prop NumberRow(int id, int units, float value, float min, float max, uint32_t label, float softMin, float softMax)
{
    return Prop::MakeFloat(id, units, value, 0, min, max, StringTable::Text(label), softMin, softMax);
}

// Old designs stored the label colour as 0x00BBGGRR; runs hold 0xAARRGGBB's byte order flipped.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Old style codes 1 and 2 trade places as flag bits, 3 sets both bits, and an unknown code gives
// plain text.
uint32_t StyleFlagsOf(uint32_t textStyle)
{
    switch (textStyle) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    default: return 0;
    }
}

// The limits are inclusive on all three axes, so a box must span the heights wanted and not just
// the plan area. A NaN coordinate fails its comparisons and counts as outside.
bool InsideBox(const Box3& box, const Vec3& p)
{
    return p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY && p.z >= box.minZ &&
           p.z <= box.maxZ;
}

}  // namespace

// Strictly less, so two lines of equal Elevation compare false both ways, as std::sort requires of
// its ordering.
bool CompareContourElevation(const Contour* a, const Contour* b) { return a->Elevation < b->Elevation; }

Contour::Contour(const ObjectHandle& handle)
    : Object(handle), labelText(std::make_unique<RText>()), shownLabel(std::make_unique<RText>())
{
    SetStateBits(kContourStateCleared, false);
}

Contour::~Contour() = default;

// One table shared by all contours, made on the first call and handed out by reference, so an edit
// to it changes the defaults for later users.
PropList& Contour::DefaultProps()
{
    static PropList table;
    return table;
}

void Contour::InitDefaultProps()
{
    PropList& t = DefaultProps();
    // A filled table is left alone, so a repeated call neither resets edited defaults nor
    // registers the table again.
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kNameId), sculptor::kTitleRow, {}, {}, {}, 0, 0));
    t.Set(Prop(12, StringTable::Text(6229), sculptor::kGroupRow, L"1", kClassName, {}, 0, 0));
    t.Set(NumberRow(13, sculptor::kLengthUnits, 0, -kMaxElevation, kMaxElevation, 6289, 0, 600));
    t.Set(CheckRow(14, false, 7228));
    t.Set(NumberRow(15, sculptor::kLengthUnits, 36, 1, kMaxElevation, 7230, 1, 600));
    t.Set(Prop(17, DefaultLineStyle(), sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    t.Set(Prop(19, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    t.Set(Prop(20, {}, kShapeOptionsRow, {}, {}, {}, 0, 0));
    t.Set(Prop::MakeTyped(21, CurvePoint::Spline, kCurveTypeRow, StringTable::Text(6121), {}));
    t.Set(Prop(22, StringTable::Text(7233), sculptor::kGroupRow, L"0", kClassName, {}, 0, 0));
    t.Set(CheckRow(23, true, 7232));
    t.Set(CheckRow(24, true, 7234));
    t.Set(Prop(25, L"<>", kRichTextRow, StringTable::Text(6398), L"1", L"1", 0, 0));
    t.Set(Prop(27, L"0", kListRow, UnitsListParams(), {}, {}, 0, 0));
    t.Set(NumberRow(29, sculptor::kLengthUnits, 18, 1, 120, 6303, -9999999.0f, 9999999.0f));
    t.Set(NumberRow(30, sculptor::kPlainUnits, 50, 0, 100, 7235, -9999999.0f, 9999999.0f));
    RegisterDefaultProps(kClassId, t);
}

// Reads the rows only and does not mark anything changed; InitFromShape does that once afterwards,
// and another caller has to do it itself.
void Contour::ApplyDefaults(const PropList& d)
{
    // A row missing from the table reads as empty text, which becomes false or 0 below instead of
    // failing.
    auto text = [&](int id) {
        const Prop* row = d.Find(id);
        return row ? row->value : std::wstring();
    };
    lineStyle.Parse(text(17));
    Terrace = ReadFlag(text(14));
    RevTerrace = ReadFlag(text(16));
    Elevation = ReadContourNumber(text(13));
    TerraceHeight = ReadContourNumber(text(15));
    AddLabel = ReadFlag(text(23));
    ShowUnits = ReadFlag(text(24));
    TextHeight = ReadContourNumber(text(29));
    TextOffset = ReadContourNumber(text(30));
    // Clamped to the range FormatLabelValue accepts, so text such as 9 becomes 6 and unreadable
    // text becomes 0.
    Units = std::clamp(static_cast<int>(std::wcstol(text(27).c_str(), nullptr, 10)), 0, 6);
    labelText->SetText(text(25), TheRenderHost().FindFontOrDefault(L"Arial"), 0, RTextAlignLeft, 0xFF000000u, false);
}

void Contour::InitFromShape(const Shape& shape, const PropList* defaults)
{
    outline.CopyFrom(shape, 0);
    // Only the first curve counts as the line: Rebuild and CollectSurfacePoints look at curves[0]
    // and no other.
    outline.RemoveHoles();
    if (defaults)
        ApplyDefaults(*defaults);
    MarkChanged(1);
}

// Does nothing in a flat design, where heights do not matter, or while there is no current
// terrain.
void Contour::MarkTerrainChanged()
{
    if (!TerrainIsFlat() && Terrain::Current)
        Terrain::Current->MarkChanged(1);
}

void Contour::MarkChanged(uint32_t bits)
{
    Object::MarkChanged(bits);
    MarkTerrainChanged();
}

// The ground must be made again without this line, so removal marks the terrain just as an edit
// does.
void Contour::OnRemoved()
{
    Object::OnRemoved();
    MarkTerrainChanged();
}

void Contour::SetTransform(const Mat4& matrix)
{
    outline.transform = matrix;
    MarkChanged(1);
}

void Contour::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    // A move by no number (a NaN passes std::clamp) would leave no number behind.
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    // The result starts from the reference matrix and not from the present transform, so repeated
    // calls during one drag do not add up.
    Mat4 m = reference;
    if (heightOnly) {
        // The new height is built from position and offset, not from the old Elevation. With snap,
        // anything within kSpotSize of zero lands on zero: 3 + 2 = 5 becomes 0, while 3 + 4 = 7
        // stays 7.
        Elevation = std::clamp(position.y + offset.y, -kMaxElevation, kMaxElevation);
        if (snap && std::fabs(Elevation) <= kSpotSize)
            Elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4TranslateVec(m, offset);
    }
    // Reached for height moves too, where the matrix is unchanged, because SetTransform is what
    // marks the contour and the terrain changed.
    SetTransform(m);
}

void Contour::IntersectRay(PickQuery& query) { outline.PickOutline(query, this); }

std::wstring Contour::FormatLabelValue(float height) const
{
    if (ShowUnits)
        return FormatValue(DimensionUnitKind(std::clamp(Units, 0, 6)), height, 0);
    // Heights are in inches: 30 gives 2.5 feet and rounds to 3, and -30 rounds to -3. In metric,
    // 100 gives 2.54 metres and also rounds to 3.
    const double value = UsesMetricUnits() ? height * 0.0254 : height / 12.0;
    return std::to_wstring(RoundHalfAway(value));
}

void Contour::Rebuild()
{
    // Covers a contour that has not been built yet, whose line the terrain has to take in.
    if (HasState(StateNotBuilt))
        MarkTerrainChanged();
    const float h = TerrainIsFlat() ? 0.0f : Elevation;
    if (IsEditing() || !Terrain::Current)
        outline.Rebuild(0, h);
    else
        outline.Rebuild(1, 1.0f, kNone, false, h);

    std::vector<Vec3> line;
    if (!outline.curves.empty()) {
        outline.curves[0]->Sample(line, false, nullptr);
        // The samples come in the curve's own space, so they are moved into the world before
        // bounds and label positions are taken from them.
        Mat4TransformPoints(outline.transform, line.data(), static_cast<int>(line.size()));
        if (outline.curves[0]->closed && !line.empty())
            line.push_back(line.front());
    }
    bounds = kEmptyBox3;
    for (const Vec3& p : line)
        Box3Extend(bounds, p);
    // Tested before LayoutLabel extends bounds by the label's box; afterwards a wide label would
    // stop a tiny outline from counting as a spot. An empty outline is not a spot.
    spot = !Box3IsEmpty(bounds) && bounds.maxX - bounds.minX < kSpotSize && bounds.maxZ - bounds.minZ < kSpotSize;

    std::wstring label;
    labelText->GetPlainText(label);
    const std::wstring value = FormatLabelValue(h);
    // The search resumes after the inserted value, so the loop ends even if that value itself held
    // the marker.
    for (size_t at = label.find(L"<>"); at != std::wstring::npos; at = label.find(L"<>", at + value.size()))
        label.replace(at, 2, value);
    shownText = label;
    shownLabel->Assign(*labelText);
    shownLabel->Replace(L"<>", value);
    // The cached lines hold the old geometry, and DrawContourLine makes a line only when its
    // pointer is null, so they must be dropped here.
    wholeLine.reset();
    lineBeforeGap.reset();
    lineAfterGap.reset();
    // Comes last because it measures shownLabel, reads spot and extends bounds, all of which are
    // set above.
    LayoutLabel(line);
}

namespace {
void DrawContourLine(std::shared_ptr<WideLine>& line, const LineStyle& style, bool closed,
                     const std::vector<std::vector<Vec3>>& polylines, float sortKey)
{
    if (style.type == 0)
        return;
    // Made on first use and kept until Rebuild resets it. A polyline of fewer than two points
    // draws nothing, which is how the one-point part left beside a label at the end of a line is
    // skipped.
    if (!line) {
        if (polylines.empty() || polylines.front().size() < 2)
            return;
        line = std::make_shared<WideLine>(style, polylines, closed, kNone, 1.0f, false, true);
    }
    line->Draw(style, sortKey);
}
} // namespace

void Contour::Draw()
{
    const RenderContext* context = RenderContext::Current();
    constexpr int kWalkthroughMode = 1;
    if (!context || !(context->purpose & 0x3) || context->lighting.mode == kWalkthroughMode)
        return;
    const bool highlighted = HasState(StateHighlighted);
    if (context->purpose == 1 && !HasHost() && (IsSelected() || highlighted)) {
        outline.poly.DrawPlanEdges(highlighted ? 1 : 0, 0xFFFFFFFFu, 0.0f);
        if (IsSelected() && ShapeViewState::Current().editPoints)
            outline.DrawControlPoints();
    }
    // The mask keeps the low 24 bits, which a float holds exactly. kRenderPriority 0x04000000 has
    // none of them set, so the key is 0.
    const float key = float(GetRenderPriority() & 0xFFFFFF);
    const bool closed = !outline.curves.empty() && outline.curves[0]->closed;
    auto drawWhole = [&] {
        DrawContourLine(wholeLine, lineStyle, closed,
                        wholeLine ? std::vector<std::vector<Vec3>>() : outline.poly.GetCurvePolylines(), key);
    };
    // The gap exists only for a labelled line in view kind 0. A spot is too small to cut, so it is
    // drawn whole and still goes on to its label.
    if (context->viewKind != 0 || !AddLabel || spot) {
        drawWhole();
        if (context->viewKind != 0)
            return;
    } else {
        DrawContourLine(lineBeforeGap, lineStyle, false, {partBeforeGap}, key);
        DrawContourLine(lineAfterGap, lineStyle, false, {partAfterGap}, key);
    }
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones, before the division below.
    if (!AddLabel || shownLabel->charCount <= 0 || !(context->unitsPerPixel > 0.0f))
        return;
    // The label's height on screen: a TextHeight of 18 at 0.5 units per pixel gives 36 pixels. At
    // 9 units per pixel it gives 2, and the label is left out.
    const float pixels = TextHeight / context->unitsPerPixel;
    if (!(pixels > 2.0f))
        return;
    Vec2 at, ahead;
    if (ProjectPoint(textAnchor, at, context->Viewport, context->ViewProjection) & OutBehind)
        return;
    // The label's plan direction as the screen shows it.
    const float angle = spot ? 0.0f : labelAngle;
    // The same direction LayoutLabel's rotation gives the text's x axis. Projecting a second point
    // along it makes the label follow a turned view.
    const Vec3 along = textAnchor + Vec3{std::cos(angle), 0.0f, -std::sin(angle)} * TextHeight;
    ProjectPoint(along, ahead, context->Viewport, context->ViewProjection);
    const float screenAngle = std::atan2(ahead.y - at.y, ahead.x - at.x);
    // A projection that gives no finite angle falls back to level text.
    shownLabel->Draw(at, pixels, std::isfinite(screenAngle) ? screenAngle : 0.0f, 1.0f, 1.0f, -9999999.0f);
}

void Contour::LayoutLabel(const std::vector<Vec3>& line)
{
    // The box fits the shown text as it lays out, per unit of its height.
    shownLabel->Layout(RenderContext::Current(), 1.0f, 1.0f, false);
    // The layout above is done at height 1, so its box is scaled by TextHeight here. Rebuild must
    // have filled shownLabel first.
    labelWidth = TextHeight * shownLabel->boxWidth;
    const float p = 0.2f * TextHeight;
    labelHeight = p + TextHeight * shownLabel->boxHeight;
    // Cleared before the empty check, so a contour that lost its points does not keep drawing its
    // old parts.
    partBeforeGap.clear();
    partAfterGap.clear();
    if (line.empty())
        return;

    float length = 0.0f;
    for (size_t i = 1; i < line.size(); ++i)
        length += PlanDistance(line[i - 1], line[i]);
    // The gap is the label plus a margin p at either end. With TextHeight 18, p is 3.6; a label 60
    // wide at offset 50 on a line of 200 gives a gap from 100 to 167.2.
    float s = TextOffset / 100.0f * length;
    float e = s + labelWidth + 2 * p;
    // A gap running past the end is pushed back to finish there: on a line of 120 the same label
    // would span 60 to 127.2, so it becomes 52.8 to 120. On a line shorter than the label the gap
    // covers the whole line.
    if (e > length) {
        s = std::max(0.0f, length - labelWidth - 2 * p);
        e = length;
    }

    // Walk once: the part before ends at s, the part after starts at e.
    partBeforeGap.push_back(line[0]);
    float run = 0.0f;
    size_t i = 1;
    bool cutStart = false, cutEnd = false;
    for (; i < line.size(); ++i) {
        // The lower limit keeps repeated points from dividing by zero.
        const float seg = std::max(1e-5f, PlanDistance(line[i - 1], line[i]));
        // The tolerance lets a cut at the very end of the line succeed despite rounding in the
        // summed lengths.
        if (!cutStart && run + seg >= s - 1e-5f) {
            const float f = std::clamp((s - run) / seg, 0.0f, 1.0f);
            partBeforeGap.push_back(line[i - 1] + (line[i] - line[i - 1]) * f);
            cutStart = true;
        }
        // Tested in the same pass as the start cut, since a long segment can hold both ends of the
        // gap.
        if (cutStart && run + seg >= e - 1e-5f) {
            const float f = std::clamp((e - run) / seg, 0.0f, 1.0f);
            partAfterGap.push_back(line[i - 1] + (line[i] - line[i - 1]) * f);
            cutEnd = true;
            // Leaving before i advances keeps it at the far end of the cut segment, the first
            // original point that belongs after the gap.
            break;
        }
        if (!cutStart)
            partBeforeGap.push_back(line[i]);
        // Must follow both cuts, which need run to be the length up to the start of this segment.
        run += seg;
    }
    if (cutEnd)
        partAfterGap.insert(partAfterGap.end(), line.begin() + static_cast<std::ptrdiff_t>(i), line.end());
    else
        partAfterGap.assign(1, line.back());

    Vec3 a = partBeforeGap.back(), b = partAfterGap.front();
    labelCentre = (a + b) * 0.5f;
    // Ordering the ends by x keeps the text reading left to right whichever way the line was
    // drawn. The centre is taken before this and does not depend on the order.
    if (b.x < a.x)
        std::swap(a, b);
    labelAngle = 0.0f;
    const Vec3 d = b - a;
    // When the ends of the gap nearly meet they give no dependable direction, so the label stays
    // level, as it does for a spot.
    if (!spot && Length(d) > 0.5f) {
        Vec3 u{d.x, 0.0f, d.z};
        const float len = std::hypot(u.x, u.z);
        if (len >= 1e-5f) {
            u = u * (1.0f / len);
            labelAngle = std::acos(std::clamp(u.x, -1.0f, 1.0f));
            // acos cannot tell the sign, so it comes from z: a gap from (0, 0) to (10, 10) in x
            // and z gives 0.785, turned to -0.785, which the rotation below maps back onto that
            // direction.
            if (u.z > 0.0f)
                labelAngle = -labelAngle;
        }
    }
    const float c = std::cos(labelAngle), sn = std::sin(labelAngle);
    auto rotated = [&](float x, float z) { return Vec3{x * c + z * sn, 0.0f, -x * sn + z * c}; };
    // The two low bits of k pick the signs of x and z, giving the four corners, so bounds cover
    // the turned label as well as the line.
    for (int k = 0; k < 4; ++k) {
        const float x = (k & 1 ? 0.5f : -0.5f) * labelWidth, z = (k & 2 ? 0.5f : -0.5f) * labelHeight;
        Box3Extend(bounds, labelCentre + rotated(x, z));
    }
    // The anchor sits on the label's left edge, half the text height towards positive z from the
    // centre; the margin p is taken out of labelHeight first.
    textAnchor = labelCentre + rotated(-labelWidth / 2, (labelHeight - p) / 2);
}

void Contour::CollectSurfacePoints(const Box3& box, std::vector<Vec3>& points, std::vector<int>& groups,
                                   int& nextGroup) const
{
    if (outline.curves.empty() || outline.curves[0]->points.empty())
        return;
    // A spot gives one point and uses up a group number only when that point is inside the box. A
    // longer line takes its number even if no sample falls inside.
    if (spot) {
        Vec3 p = outline.curves[0]->points[0].position;
        Mat4TransformPoints(outline.transform, &p, 1);
        p.y = Elevation;
        if (InsideBox(box, p)) {
            points.push_back(p);
            groups.push_back(nextGroup++);
        }
        return;
    }
    // The sampling distance and the terrace offset both follow the smaller cell side, so they
    // scale with the terrain's resolution.
    const float g = 4.0f * std::min(Terrain::CellWidth, Terrain::CellDepth);
    Curve curve = *outline.curves[0];
    curve.Transform(outline.transform);
    // The side PolyOffset works towards depends on the curve's direction, so it is set here on the
    // local curve before sampling, and RevTerrace alone then flips the sign.
    curve.SetOrientation(1);
    std::vector<Vec3> samples;
    std::vector<PolyVertexInfo> records;
    curve.Sample(samples, false, &records, g, 0, 200, 0.1f);
    const int group = nextGroup++;
    for (Vec3 p : samples) {
        p.y = Elevation;
        if (InsideBox(box, p)) {
            points.push_back(p);
            groups.push_back(group);
        }
    }
    // A terrace without height would only repeat the line's own Elevation beside it, and an offset
    // needs at least two points.
    if (!Terrace || std::fabs(TerraceHeight) < 1e-5f || samples.size() < 2)
        return;
    PolyOffset offset(32.0);
    // Works on all the samples, not just those inside the box, so the terrace runs the same way
    // whichever box is asked for.
    offset.Compute(samples, RevTerrace ? -g : g, curve.closed);
    std::vector<Vec3> side;
    offset.GetResult(side);
    const int terraceGroup = nextGroup++;
    for (Vec3 p : side) {
        p.y = Elevation + TerraceHeight;
        if (InsideBox(box, p)) {
            points.push_back(p);
            groups.push_back(terraceGroup);
        }
    }
}

void Contour::GetProps(PropList& props) const
{
    // The title row goes only into an empty list, so a title already put there is not replaced.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), sculptor::kTitleRow, {}, {}, {}, 0, 0));
    std::wstring v;
    // GetProperty leaves v as it was for an id it does not know, so pass only ids it handles;
    // otherwise the previous row's text would be returned.
    auto value = [&](int id) {
        GetProperty(id, v);
        return v;
    };
    props.Set(Prop(12, StringTable::Text(6229), sculptor::kGroupRow, L"1", kClassName, {}, 0, 0));
    props.Set(NumberRow(13, sculptor::kLengthUnits, Elevation, -kMaxElevation, kMaxElevation, 6289, 0, 600));
    props.Set(CheckRow(14, Terrace, 7228));
    props.Set(NumberRow(15, sculptor::kLengthUnits, TerraceHeight, 1, kMaxElevation, 7230, 1, 600));
    props.Set(CheckRow(16, RevTerrace, 7231));
    props.Set(CheckRow(18, !outline.curves.empty() && outline.curves[0]->closed, 6265));
    props.Set(Prop(17, lineStyle.Format(), sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    props.Set(Prop(19, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    props.Set(Prop(20, {}, kShapeOptionsRow, {}, {}, {}, 0, 0));
    props.Set(Prop(21, value(21), kCurveTypeRow, StringTable::Text(6121), L"1", {}, 0, 0));
    props.Set(Prop(22, StringTable::Text(7233), sculptor::kGroupRow, L"0", kClassName, {}, 0, 0));
    props.Set(CheckRow(23, AddLabel, 7232));
    props.Set(CheckRow(24, ShowUnits, 7234));
    props.Set(Prop(25, value(25), kRichTextRow, StringTable::Text(6398), L"1", L"1", 0, 0));
    props.Set(Prop(27, std::to_wstring(Units), kListRow, UnitsListParams(), {}, {}, 0, 0));
    props.Set(Prop(26, value(26), kFontRow, {}, {}, {}, 0, 0));
    props.Set(Prop(28, value(28), kFontStyleRow, StringTable::Text(6403) + L"," + StringTable::Text(10145), {}, {}, 0, 0));
    props.Set(NumberRow(29, sculptor::kLengthUnits, TextHeight, 1, 120, 6303, -9999999.0f, 9999999.0f));
    props.Set(NumberRow(30, sculptor::kPlainUnits, TextOffset, 0, 100, 7235, -9999999.0f, 9999999.0f));
    props.Set(Prop(31, value(31), kColorRow, StringTable::Text(6266), {}, {}, 0, 0));
}

void Contour::SetProperty(int id, const std::wstring& value)
{
    // Breaking out of the switch reaches MarkChanged, while returning skips it. A new property
    // that affects the ground, the outline or the label must break.
    switch (id) {
    case 13: Elevation = ReadContourNumber(value); break;
    case 15: TerraceHeight = ReadContourNumber(value); break;
    case 29: TextHeight = ReadContourNumber(value); break;
    case 30: TextOffset = ReadContourNumber(value); break;
    case 14: Terrace = ReadFlag(value); break;
    case 16: RevTerrace = ReadFlag(value); break;
    case 23: AddLabel = ReadFlag(value); break;
    case 24: ShowUnits = ReadFlag(value); break;
    // The style is handed over at each draw and shapes neither the ground nor the label, so no
    // rebuild is asked for.
    case 17: lineStyle.Parse(value); return;
    case 18:
        if (outline.curves.empty())
            return;
        if (std::wcstol(value.c_str(), nullptr, 10) <= 0) {
            outline.RemoveHoles();
            outline.curves[0]->SetClosed(false, false);
        } else {
            outline.curves[0]->SetClosed(true, false);
        }
        break;
    case 21:
        // A change the outline does not accept leaves the contour and the terrain unmarked.
        if (!outline.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 25: labelText->FromString(value); break;
    case 26: labelText->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 27: Units = std::clamp(static_cast<int>(std::wcstol(value.c_str(), nullptr, 10)), 0, 6); break;
    case 28: labelText->SetStyleFlags(value); break;
    // wcstoul also takes the negative text GetProperty writes where long has 32 bits: -16777216
    // wraps back to 0xFF000000.
    case 31: labelText->SetColor(static_cast<uint32_t>(std::wcstoul(value.c_str(), nullptr, 10))); break;
    default: return;
    }
    MarkChanged(1);
}

void Contour::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = sculptor::FormatFloat(Elevation); return;
    case 15: value = sculptor::FormatFloat(TerraceHeight); return;
    case 29: value = sculptor::FormatFloat(TextHeight); return;
    case 30: value = sculptor::FormatFloat(TextOffset); return;
    case 14:
        value = std::to_wstring(Terrace);
        return;
    case 16:
        value = std::to_wstring(RevTerrace);
        return;
    case 23:
        value = std::to_wstring(AddLabel);
        return;
    case 24:
        value = std::to_wstring(ShowUnits);
        return;
    case 17: value = lineStyle.Format(); return;
    case 18:
        value = std::to_wstring(!outline.curves.empty() && outline.curves[0]->closed);
        return;
    case 21: {
        std::vector<PointTypeRecord> records;
        outline.GetCurveTypeProperty(false, value, records);
        return;
    }
    case 25: labelText->ToString(value); return;
    case 26: {
        // The first run's font stands for the label unless another run differs; -2 then marks a
        // mix, which is reported as an empty name.
        int font = labelText->runs.empty() ? 0 : labelText->runs[0]->font;
        for (const auto& run : labelText->runs)
            if (run->font != font)
                font = -2;
        value = font == -2 ? std::wstring() : TheRenderHost().GetFontName(font);
        return;
    }
    case 27:
        value = std::to_wstring(Units);
        return;
    case 28: value = labelText->runs.empty() ? L"1111" : labelText->GetStyleFlags(); return;
    case 31:
        value = std::to_wstring(static_cast<long>(labelText->GetColor()));
        return;
    default: return;
    }
}

void Contour::Save(PersistStream& stream)
{
    Object::Save(stream);
    // Load picks the label's format by this number, so a change to what is written for the label
    // needs a higher kVersion and its own branch there.
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteInt(L"Terrace", Terrace);
    stream.WriteInt(L"RevTerrace", RevTerrace);
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteValue(L"TerraceHeight", FloatToText(TerraceHeight, 0));
    stream.WriteInt(L"AddLabel", AddLabel);
    stream.WriteInt(L"ShowUnits", ShowUnits);
    stream.WriteUnsigned(L"Units", static_cast<uint32_t>(Units));
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    stream.WriteValue(L"TextOffset", FloatToText(TextOffset, 0));
    labelText->Save(stream);
    outline.Save(stream);
}

void Contour::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring style;
    stream.ReadValue(L"LineStyle", style);
    // A key that is not found leaves the zero set here, so the flag reads as false.
    auto readFlag = [&](const wchar_t* key) {
        int32_t flag = 0;
        stream.ReadInt(key, flag);
        return flag > 0;
    };
    auto readFloat = [&](const wchar_t* key) {
        float v = 0.0f;
        stream.ReadFloat(key, v);
        // A damaged number must not reach the surface as a height.
        return std::isfinite(v) ? std::clamp(v, -1e7f, 1e7f) : 0.0f;
    };
    Terrace = readFlag(L"Terrace");
    RevTerrace = readFlag(L"RevTerrace");
    Elevation = readFloat(L"Elevation");
    TerraceHeight = readFloat(L"TerraceHeight");
    AddLabel = readFlag(L"AddLabel");
    ShowUnits = readFlag(L"ShowUnits");
    uint32_t units = 0;
    stream.ReadUnsigned(L"Units", units);
    // From version 101 the label stores itself as rich text. Earlier designs hold one text, font,
    // style and colour for the whole label, from which a single-format label is made.
    if (version > 100) {
        TextHeight = readFloat(L"TextHeight");
        TextOffset = readFloat(L"TextOffset");
        labelText->Load(stream);
    } else {
        std::wstring text, font;
        stream.ReadValue(L"Text", text);
        // Old texts mark their line breaks with a backspace character.
        std::replace(text.begin(), text.end(), L'\b', L'\n');
        stream.ReadValue(L"Font", font);
        uint32_t textStyle = 0, color = 0;
        stream.ReadUnsigned(L"TextStyle", textStyle);
        TextHeight = readFloat(L"TextHeight");
        TextOffset = readFloat(L"TextOffset");
        stream.ReadUnsigned(L"TextColor", color);
        labelText->SetText(text, TheRenderHost().FindFontOrDefault(font), StyleFlagsOf(textStyle), RTextAlignLeft,
                           SwapRedBlue(color), false);
    }
    // Limited while still unsigned, so a huge stored number becomes 6 instead of turning negative
    // in the cast.
    Units = static_cast<int>(std::min<uint32_t>(units, 6));
    lineStyle.Parse(style);
    outline.Load(stream);
    // Comes after everything is read, so the rebuild and the terrain see the complete contour.
    MarkChanged(1);
}

Rect2 Contour::GetViewRect() const { return OutlineViewRect(outline.poly); }

void Contour::GetCenterPoint(Vec3& point) const
{
    // Without a built line there is no middle to take, so the plan origin is given. Otherwise
    // bounds include the label's box, which can pull the point off the middle of the line itself.
    if (Box3IsEmpty(bounds)) {
        point = {0.0f, Elevation, 0.0f};
        return;
    }
    point = {(bounds.minX + bounds.maxX) * 0.5f, Elevation, (bounds.minZ + bounds.maxZ) * 0.5f};
}

std::unique_ptr<PropDlg> Contour::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ContourPropDlg>();
    panel->InitForSelection(selection, -1, -1, ContourPropDlg::kToggleRow, ContourPropDlg::kCurveTypeRow, -1);
    return panel;
}
