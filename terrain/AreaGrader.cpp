/*
 * Levels or slopes the ground inside an outline in three steps that share cached grids.
 * PrepareTerrainEffect drops stale grids and finds the cells in reach, BuildTerrainOffsets fills a
 * target height and a weight for each of those cells, and ApplyToTerrain hands them to the
 * terrain. A filled targetHeights is the sign that the grids are current, so both earlier steps
 * leave them alone until a change is marked. Property edits, a new transform and loading mark that
 * change; the rest of the code serves the panel, storage, picking and drawing.
 */
#include "terrain/AreaGrader.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/OutlineDistanceGrid.h"
#include "document/PersistStream.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/AreaGraderPropDlg.h"
#include "terrain/BuildOutlineMask.h"
#include "terrain/GroundShaperPick.h"
#include "terrain/HeightEdit.h"
#include "terrain/HeightGridOps.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/SculptorValues.h"
#include "shape/ShapeViewState.h"
#include "terrain/SculptorDraw.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr float kOutlineGrow = 0.1f;
constexpr float kSampleSpacing = 8.0f;
constexpr int kMaxSamples = 10000;

bool ReadNumber(PersistStream& stream, const wchar_t* key, float& value)
{
    std::wstring text;
    return stream.ReadValue(key, text) && sculptor::ParseNumber(text, value);
}

// In this setting the outline is drawn at height 0 and BuildTerrainOffsets leaves the ground
// ungraded.
bool IsFlatResolution() { return DesignSettings().TerrainResIndex == 1; }

// The ground a terrain-only vertical pick finds: the terrain's surface, y = 0 off the grid.
// Read from the heights themselves, which hold what the modifiers before this one made.
float TerrainGroundAt(const Terrain& terrain, float x, float z)
{
    const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
    // Written as negated tests so that a coordinate that is no number also returns here, before
    // the casts to int.
    if (!(gx >= 0) || !(gz >= 0))
        return 0.0f;
    return terrain.GetHeightInCell(static_cast<int>(gx), static_cast<int>(gz), gx, gz);
}

}  // namespace

AreaGrader::AreaGrader(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(sculptor::kStateCleared, false);
    outline.autoOrient = true;
}

AreaGrader::~AreaGrader() { DropTerrainEffect(); }

void AreaGrader::Notify(int code)
{
    if (code == 9)
        MarkChanged(1);
}

void AreaGrader::SetTransform(const Mat4& matrix)
{
    outline.transform = matrix;
    MarkChanged(1);
}

namespace {

// Shared by the class defaults and a single object's list, so both carry the same ids. Ids 13 to
// 18 are the ones SetProperty and GetProperty answer to; a new setting needs its id in all three
// places.
void AddGraderRows(PropList& rows, float amount, bool level, bool expand, float height, float taper,
                   const std::wstring& lineStyle, int pointType)
{
    sculptor::AddOptionsGroup(rows, AreaGrader::kClassName);
    rows.Set(Prop::MakeChoice(14, level ? 1 : 0, StringTable::Text(6312)));
    rows.Set(Prop::MakeChoice(15, expand ? 1 : 0, StringTable::Text(8589)));
    rows.Set(Prop::MakeFloat(13, sculptor::kPlainUnits, amount, 0, 0, 100, StringTable::Text(6301), 0, 100));
    rows.Set(Prop::MakeFloat(16, sculptor::kLengthUnits, height, 0, -3600, 3600, StringTable::Text(6303), 0, 600));
    rows.Set(Prop::MakeFloat(17, sculptor::kPlainUnits, taper, 0, 0, 100, StringTable::Text(6408), 0, 100));
    rows.Set(Prop(18, lineStyle, sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    rows.Set(Prop(19, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    rows.Set(Prop(20, {}, 25, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeTyped(21, pointType, 23, StringTable::Text(6121), {}));
}

}  // namespace

PropList& AreaGrader::DefaultProps()
{
    static PropList table;
    return table;
}

void AreaGrader::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means the defaults were registered before, so a second call changes nothing.
    if (!table.empty())
        return;
    sculptor::BeginClassDefaults(table, 6429);
    // New graders start from these values and not from the member initialisers: Height is 72 here
    // but 0 in a grader that is only constructed.
    AddGraderRows(table, 100, true, false, 72, 80, kDefaultLineStyle, 0);
    RegisterDefaultProps(kClassId, table);
}

void AreaGrader::GetProps(PropList& props) const
{
    sculptor::AddTitle(props, 6429);
    AddGraderRows(props, amount, level, expandTaperArea, height, taper, lineStyle, outline.GetCommonPointType(false));
}

void AreaGrader::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    outline.SetFromPoints(kIdentityMatrix, points, types, true);
    // The taper area flag is not among the class defaults, so it is reset separately below.
    TakeClassDefaults(DefaultProps());
    expandTaperArea = false;
    MarkChanged(1);
}

// The numbers come from the class table whatever list is passed; only the line style is taken from
// styleSource.
void AreaGrader::TakeClassDefaults(const PropList& styleSource)
{
    const PropList& defaults = DefaultProps();
    amount = sculptor::DefaultNumber(defaults, 13, 0.0f);
    height = sculptor::DefaultNumber(defaults, 16, 0.0f);
    taper = sculptor::DefaultNumber(defaults, 17, 0.0f);
    level = sculptor::DefaultNumber(defaults, 14, 0.0f) > 0;
    lineStyle = styleSource.ValueOf(18);
}

void AreaGrader::InitFromShape(const Shape& shape, int value, const PropList* defaults)
{
    (void)value;
    // The copy goes into the outline's own slot, not the slot of the source shape.
    outline.CopyFrom(shape, outline.slot);
    outline.autoOrient = true;
    if (!outline.curves.empty() && outline.curves[0])
        outline.curves[0]->SetClosed(true, false);
    // Without a list, as when called through TakeShape, the grader keeps its present settings and
    // only the outline changes.
    if (defaults)
        TakeClassDefaults(*defaults);
    MarkChanged(1);
}

// Returns the grader to the unbuilt state. Emptying targetHeights is what lets the next prepare
// and build run again; the empty cellRect makes ApplyToTerrain do nothing until then. The outline
// and its bounds are kept.
void AreaGrader::DropTerrainEffect()
{
    targetHeights = std::vector<float>();
    weights = std::vector<float>();
    insideMask = std::vector<uint8_t>();
    cellRect = {0, 0, 0, 0};
    outlinePoints.clear();
    outlinePolylines.clear();
}

void AreaGrader::RebuildOutline()
{
    const float elevation = IsFlatResolution() ? 0.0f : height;
    // A level grader lies flat at its own elevation while edited, or when Taper is 100 and the
    // edge is sharp.
    if (level && (IsEditing() || std::fabs(taper - 100.0f) < 1e-5f))
        outline.Rebuild(0, elevation);
    else
        outline.Rebuild(1, 0.0f);
    std::vector<Vec2> plan;
    plan.reserve(outline.poly.points.size());
    for (const Vec3& p : outline.poly.points)
        plan.push_back({p.x, p.z});
    // Tested in plan as a closed loop. The result stops BuildTerrainOffsets and is passed on to
    // the drawing.
    selfIntersecting = PolylineSelfIntersects(plan, true);
    planLine.reset();
}

void AreaGrader::ComputeGradingBounds()
{
    taperStart = expandTaperArea ? 24.0f : 16.0f;
    taperEnd = expandTaperArea ? 384.0f : 128.0f;
    // Reaches past the end of the fade. With Taper 80 and the normal area it is 0.2 * 112 + 16 +
    // 120 = 158.4, while the unblurred weights already end 39.4 from the outline.
    const float margin = (100.0f - taper) / 100.0f * (taperEnd - taperStart) + taperStart + 120.0f;
    gradingBounds = outline.poly.GetBounds();
    // An outline without points must not be widened into a real box; the empty one gives
    // PrepareTerrainEffect an empty cellRect.
    if (Box3IsEmpty(gradingBounds) || outline.poly.points.empty()) {
        gradingBounds = kEmptyBox3;
        return;
    }
    gradingBounds.minX -= margin;
    gradingBounds.minZ -= margin;
    gradingBounds.maxX += margin;
    gradingBounds.maxZ += margin;
}

void AreaGrader::Rebuild()
{
    RebuildOutline();
    // During editing the bounds keep their last value here; PrepareTerrainEffect computes them in
    // either case.
    if (!IsEditing())
        ComputeGradingBounds();
}

void AreaGrader::PrepareTerrainEffect()
{
    // Only the low 16 change bits make the grids stale. This has to come before the test below,
    // which would otherwise keep grids made from old settings.
    if (GetChangeMask() & 0xFFFF)
        DropTerrainEffect();
    if (!targetHeights.empty())
        return;
    RebuildOutline();
    ComputeGradingBounds();
    const Terrain* terrain = Terrain::Current;
    if (!terrain || Box3IsEmpty(gradingBounds)) {
        cellRect = {0, 0, 0, 0};
        return;
    }
    cellRect = terrain->GetCellRect({gradingBounds.minX, gradingBounds.minZ, gradingBounds.maxX, gradingBounds.maxZ});
}

// Builds the whole cellRect and ignores the rectangle passed in. Needs PrepareTerrainEffect first,
// for cellRect, the outline and the taper distances.
void AreaGrader::BuildTerrainOffsets(const VertexRect&)
{
    if (cellRect.IsEmpty() || selfIntersecting || !targetHeights.empty())
        return;
    if (IsFlatResolution() || !Terrain::Current) {
        DropTerrainEffect();
        return;
    }
    insideMask = BuildOutlineMask(outline, cellRect, outlinePoints, outlinePolylines, nullptr, kOutlineGrow);
    std::vector<Vec2> samples;
    ResamplePolyline2D(outlinePoints, samples, kSampleSpacing, kMaxSamples, true, nullptr,
                       PolylineLength2D(outlinePoints.data(), static_cast<int>(outlinePoints.size()), true));
    if (samples.empty()) {
        DropTerrainEffect();
        return;
    }

    // The plane, as its height above (x, z): a level plane at Height, or the plane through the
    // ground along the outline raised by Height.
    Vec3 n{0, 1, 0};
    Vec3 p0{0, 0, 0};
    if (!level) {
        std::vector<Vec3> ground;
        ground.reserve(outlinePoints.size());
        for (const Vec2& p : outlinePoints)
            ground.push_back({p.x, TerrainGroundAt(*Terrain::Current, p.x, p.y), p.y});
        if (!ground.empty()) {
            PolygonNormal(n, ground.data(), static_cast<int>(ground.size()));
            p0 = ground.front();
        }
        // The sign of the normal follows the direction in which the outline runs, so it is turned
        // to point up.
        if (n.y < 0)
            n = -n;
        // A fitted plane this close to vertical is refused; the heights below divide by n.y and
        // would grow without useful bound.
        if (std::fabs(n.y) < 0.2f) {
            DropTerrainEffect();
            return;
        }
    }
    // Height of the fitted plane at x = z = 0. With n = (0.6, 0.8, 0) through (10, 5, 0) it is (6
    // + 4) / 0.8 = 12.5, and at x = 10 the loop gets 12.5 - 6 / 0.8 = 5 again, before Height is
    // added.
    const float planeAtOrigin = level ? 0.0f : (n.x * p0.x + n.y * p0.y + n.z * p0.z) / n.y;

    const int w = cellRect.Width(), h = cellRect.Height();
    const size_t count = static_cast<size_t>(w) * h;
    targetHeights.assign(count, kNoHeight);
    weights.assign(count, 0.0f);

    OutlineDistanceGrid distance(false, true);
    distance.Build({cellRect.left, cellRect.top, cellRect.right, cellRect.bottom}, outlinePoints, samples,
                   insideMask.data());
    const float a = amount / 100.0f;
    // The added 1 keeps the band above zero at Taper 100, so its inverse stays finite.
    const float band = (taperEnd - taperStart) * (100.0f - taper) / 100.0f + 1.0f;
    const float t = 1.0f / band;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Row by row from the rectangle's top left, the layout shared by the mask, both grids
            // and the calls in ApplyToTerrain.
            const size_t i = static_cast<size_t>(r) * w + c;
            const float x = (cellRect.left + c) * Terrain::CellWidth;
            const float z = (cellRect.top + r) * Terrain::CellDepth;
            targetHeights[i] = level ? height : planeAtOrigin - (n.x * x + n.z * z) / n.y + height;
            // A cell in the mask gets a distance just below zero and so the full amount, whatever
            // the distance grid holds there.
            const float d = insideMask[i] ? -0.001f : distance.ValueAt(c, r);
            // With Amount 100, Taper 80 and the normal area the band is 23.4: the weight is 1 up
            // to distance 16, 0.5 at 27.7 and 0 from 39.4 on.
            weights[i] = d < 0 ? a : std::clamp(1.0f - (d - taperStart) * t, 0.0f, 1.0f) * a;
        }
    // Softens the fade. At Taper 100 the weights stay unblurred, because ApplyToTerrain then works
    // along the outline itself; both places must use the same test.
    if (std::fabs(taper - 100.0f) >= 1e-5f)
        BlurHeightGrid(weights.data(), w, h, 4);
}

void AreaGrader::ApplyToTerrain(const VertexRect&)
{
    Terrain* terrain = Terrain::Current;
    if (cellRect.IsEmpty() || targetHeights.empty() || !terrain)
        return;
    // With a fade the weights alone shape the edge, so blending the rectangle is enough.
    if (std::fabs(taper - 100.0f) >= 1e-5f) {
        terrain->BlendHeights(cellRect, targetHeights.data(), weights.data());
        return;
    }
    // The edit is given pointers to the member grids, which must stay unchanged until the call
    // below returns.
    const HeightEdit edit =
        HeightEdit::Over(cellRect, HeightEdit::SetToTarget, targetHeights.data(), weights.data(), insideMask.data());
    terrain->ApplyOutlineEdit(outlinePoints, outlinePolylines, edit);
}

void AreaGrader::SetProperty(int id, const std::wstring& value)
{
    float number = 0.0f;
    switch (id) {
    case 13:
    case 16:
    case 17:
        // Text that does not parse leaves the setting as it was and marks no change.
        if (!sculptor::ParseNumber(value, number))
            return;
        (id == 13 ? amount : id == 16 ? height : taper) = number;
        MarkChanged(1);
        return;
    case 14:
    case 15:
        (id == 14 ? level : expandTaperArea) = std::wcstol(value.c_str(), nullptr, 10) > 0;
        MarkChanged(1);
        return;
    case 18:
        // The line style has no part in the grading, so no change is marked and the built grids
        // stay valid.
        lineStyle = value;
        return;
    default:
        return;
    }
}

void AreaGrader::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = sculptor::FormatFloat(amount); return;
    case 16: value = sculptor::FormatFloat(height); return;
    case 17: value = sculptor::FormatFloat(taper); return;
    case 14: value = level ? L"1" : L"0"; return;
    case 15: value = expandTaperArea ? L"1" : L"0"; return;
    case 18: value = lineStyle; return;
    // An unknown id leaves the caller's text untouched.
    default: return;
    }
}

void AreaGrader::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteValue(L"Version", L"304");
    stream.WriteValue(L"Amount", FloatToText(amount, 0));
    stream.WriteValue(L"Height", FloatToText(height, 0));
    stream.WriteValue(L"Taper", FloatToText(taper, 0));
    stream.WriteInt(L"Level", level ? 1 : 0);
    stream.WriteUnsigned(L"UpdatePriority", updatePriority);
    stream.WriteValue(L"LineStyle", lineStyle);
    stream.WriteInt(L"ExpandTaperArea", expandTaperArea ? 1 : 0);
    outline.Save(stream);
}

void AreaGrader::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring text;
    stream.ReadValue(L"Version", text);
    // Stored values feed the taper band's width and the weights: anything not finite keeps the
    // current value, the percentages stay in their range.
    ReadNumber(stream, L"Amount", amount);
    ReadNumber(stream, L"Height", height);
    ReadNumber(stream, L"Taper", taper);
    // Keeps the band positive: from 1 at Taper 100 to 113 at Taper 0, or 361 with the expanded
    // area.
    amount = std::clamp(amount, 0.0f, 100.0f);
    taper = std::clamp(taper, 0.0f, 100.0f);
    height = std::clamp(height, -3600.0f, 3600.0f);
    int32_t flag = 0;
    if (stream.ReadInt(L"Level", flag))
        level = flag > 0;
    stream.ReadValue(L"Relative", text);
    stream.ReadUnsigned(L"UpdatePriority", updatePriority);
    if (stream.ReadValue(L"LineStyle", text))
        lineStyle = text;
    // Unlike Level, which keeps its value when the key cannot be read, this flag then becomes
    // false.
    flag = 0;
    expandTaperArea = stream.ReadInt(L"ExpandTaperArea", flag, 304) && flag > 0;
    outline.Load(stream);
    outline.autoOrient = true;
    // Keeps the stored order in the low 24 bits and forces the top byte to 4: 0x017FFFFF becomes
    // 0x047FFFFF.
    updatePriority = (updatePriority & 0x00FFFFFF) | 0x04000000;
    // Comes last, so that grids built before loading are dropped at the next prepare.
    MarkChanged(1);
}

std::unique_ptr<PropDlg> AreaGrader::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<AreaGraderPropDlg>();
    panel->InitForSelection(selection, -1, -1, AreaGraderPropDlg::kToggleRow, AreaGraderPropDlg::kCurveTypeRow, -1);
    return panel;
}

void AreaGrader::IntersectRay(PickQuery& query)
{
    PickQuery ground{};
    const bool closed = !outline.curves.empty() && outline.curves[0]->closed;
    // The area wins over the ground under it, the outline over both.
    if (!PickGroundInside(query, this, outline.poly.points, closed, 1.0f, ground))
        return;
    // The outline is tried on a copy without callback or earlier hit, so a hit found there must be
    // new. It is passed to the real query only if it belongs to this object.
    PickQuery edge = query;
    edge.OnHit = nullptr;
    edge.Hit = false;
    outline.PickOutline(edge, this);
    if (edge.Hit && edge.HitObject == this)
        PickQuery::RecordHit(query, this, edge.HitPoint, {0.0f, 1.0f, 0.0f}, Length(edge.HitPoint - query.Start), 0, 0);
}

Rect2 AreaGrader::GetViewRect() const { return OutlineViewRect(outline.poly); }

void AreaGrader::Draw()
{
    // A figure-eight grades nothing: its edges say so in red.
    const bool lengths = IsSelected() && ShapeViewState::Current().editPoints;
    sculptor::DrawOutlineObject(planLine, outline, outline, lineStyle, *this, selfIntersecting, lengths,
                                sculptor::LabelOffset(lineStyle));
}
