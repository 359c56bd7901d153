/*
 * Raises the ground on one side of a base line: the height climbs to each point's Rise over its
 * Run, up to a top edge, and stays level from there to a far edge. Changes to the points or the
 * transform call MarkChanged, and BuildGeometry derives all edges and outlines from them. For the
 * ground itself PrepareTerrainEffect, BuildTerrainOffsets and ApplyToTerrain must run in that
 * order, as they share cellRect and offsetGrid. Drawing, picking and the view rectangle use the
 * outlines built last.
 */
#include "terrain/Slope.h"

#include "core/ClipPolygonByPlanes.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Plane.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/GroundShaperPick.h"
#include "terrain/HeightGridOps.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/SculptorValues.h"
#include "plan/dimensions/LineDrawing.h"
#include "shape/ShapeViewState.h"
#include "terrain/SculptorDraw.h"
#include "terrain/SlopePropDlg.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr float kStripStep = 24.0f;
constexpr int kSamplesPerSpan = 16;

float PlanLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Clips a polygon to the plan rectangle; consecutive repeats (a line clipped as a polygon
// comes back along itself) are dropped.
std::vector<Vec3> ClipToRect(const std::vector<Vec3>& polygon, float minX, float minZ, float maxX, float maxZ)
{
    // Each plane measures the distance inward from one side: with minX at 10, a point at x = 12
    // gives 2 and one at x = 7 gives -3.
    const Plane planes[4] = {{{1, 0, 0}, -minX}, {{-1, 0, 0}, maxX}, {{0, 0, 1}, -minZ}, {{0, 0, -1}, maxZ}};
    std::vector<Vec3> a = polygon, b;
    for (const Plane& plane : planes) {
        // Two points are enough to go on, because InitFromDrag passes an open line through here as
        // well.
        if (a.size() < 2)
            return {};
        // The output needs its room before the call, since clipping can add points; it is then cut
        // to the count returned.
        b.resize(a.size() * 2 + 4);
        const int n = ClipPolygonAgainstPlane(a.data(), static_cast<int>(a.size()), b.data(), plane);
        b.resize(std::max(n, 0));
        a.swap(b);
    }
    std::vector<Vec3> out;
    for (const Vec3& p : a)
        if (out.empty() || PlanLength(p - out.back()) > 1e-4f)
            out.push_back(p);
    // The list is a ring, so a last point that repeats the first is dropped too.
    while (out.size() > 1 && PlanLength(out.front() - out.back()) <= 1e-4f)
        out.pop_back();
    return out;
}

void SampleSpline(const std::vector<Vec3>& points, bool closed, std::vector<Vec3>& out)
{
    SplinePoints(points, nullptr, out, closed, nullptr, SplineKeepHeight, kSamplesPerSpan);
}

// Spline between the corners, which stay sharp: the four corners of an outline made of two
// edges joined at their ends.
void SampleOutline(const std::vector<Vec3>& points, std::vector<Vec3>& out)
{
    const int n = static_cast<int>(points.size());
    std::vector<int> smooth(n, 1);
    // Expects one edge forwards and then the other backwards, with equal counts. Six points give
    // half = 3, so 0, 2, 3 and 5 stay sharp while 1 and 4 are smoothed; with four points all are
    // sharp.
    if (n >= 4) {
        const int half = n / 2;
        smooth[0] = smooth[half - 1] = smooth[half] = smooth[n - 1] = 0;
    }
    SplinePoints(points, smooth.data(), out, true, nullptr, SplineKeepHeight, kSamplesPerSpan);
}

}  // namespace

Slope::Slope(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(sculptor::kStateCleared, false);
    // Twice the longer side is more than the ground's diagonal, so the far edge of a straight base
    // line on the ground lies beyond it. On ground of 100 by 60 this gives 200.
    if (const Terrain* terrain = Terrain::Current)
        farDistance = 2.0f * std::max(terrain->GetExtent().x, terrain->GetExtent().z);
}

void Slope::Notify(int code)
{
    if (code == 9)
        MarkChanged(1);
}

void Slope::SetTransform(const Mat4& matrix)
{
    // The points themselves do not move; BuildGeometry takes them through this matrix.
    // TransformShape, by contrast, applies its matrix to the shape as it stands.
    baseShape.transform = matrix;
    MarkChanged(1);
}

namespace {

// Fills the rows for both the class defaults and a placed slope. The texts come from the caller,
// so a Rise or Run that differs between points can be shown empty.
void AddSlopeRows(PropList& rows, const std::wstring& lineStyle, const std::wstring& rise, const std::wstring& run,
                  const std::wstring& angle, const std::wstring& grade, bool withResults)
{
    sculptor::AddOptionsGroup(rows, Slope::kClassName);
    rows.Set(Prop(13, lineStyle, sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    rows.Set(Prop(14, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    rows.Set(Prop(15, {}, 29, {}, {}, {}, 0, 0));
    Prop riseRow = Prop::MakeFloat(16, sculptor::kLengthUnits, 0, 0, 0, Slope::kMaxRise, StringTable::Text(6381), 0, 600);
    // Replaces the text made from the number 0 with the caller's, which may be empty.
    riseRow.value = rise;
    rows.Set(riseRow);
    Prop runRow = Prop::MakeFloat(17, sculptor::kLengthUnits, 0, 0, Slope::kMinRun, Slope::kMaxRun,
                                  StringTable::Text(6382), Slope::kMinRun, 1200);
    runRow.value = run;
    rows.Set(runRow);
    // Angle and grade are worked out from a slope's points, so the defaults leave them out.
    if (!withResults)
        return;
    rows.Set(Prop(18, angle, 2, StringTable::Text(6244), {}, {}, 0, 0));
    rows.Set(Prop(19, grade, 2, StringTable::Text(6300), {}, {}, 0, 0));
}

}  // namespace

PropList& Slope::DefaultProps()
{
    static PropList table;
    return table;
}

void Slope::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is kept, so repeated calls do not undo changed defaults.
    if (!table.empty())
        return;
    sculptor::BeginClassDefaults(table, 6477);
    // The Run row starts at 0 and is not read for a new slope, whose Run is the length of the
    // drag.
    AddSlopeRows(table, kDefaultLineStyle, sculptor::FormatFloat(kDefaultRise), sculptor::FormatFloat(0), {}, {}, false);
    RegisterDefaultProps(kClassId, table);
}

void Slope::GetProps(PropList& props) const
{
    sculptor::AddTitle(props, 6477);
    std::wstring rise, run;
    GetProperty(16, rise);
    GetProperty(17, run);
    AddSlopeRows(props, lineStyle, rise, run, GetAngleText(), GetGradeText(), true);
}

// The drag starts on the base line and points uphill; its plan length becomes the Run. The base
// line is laid across it through the start point and reaches over the ground on both sides.
void Slope::InitFromDrag(const Vec3& start, const Vec3& end)
{
    const PropList& defaults = DefaultProps();
    rise = std::clamp(sculptor::DefaultNumber(defaults, 16, rise), 0.0f, kMaxRise);
    if (const Prop* style = defaults.Find(13))
        lineStyle = style->value;
    Vec3 d{end.x - start.x, 0.0f, end.z - start.z};
    const float run = PlanLength(d);
    if (run > 1e-5f)
        d = d * (1.0f / run);
    // The drag direction turned by a right angle. For a drag along +x, p is +z and the line runs
    // from start + p to start - p, towards -z; BuildGeometry's normal for that direction is +x
    // again, so the order of these points decides which side climbs.
    const Vec3 p{-d.z, 0.0f, d.x};
    const Terrain* terrain = Terrain::Current;
    const Vec3 extent = terrain ? terrain->GetExtent() : Vec3{0, 0, 0};
    const float l = 1.5f * std::max(extent.x, extent.z);
    std::vector<Vec3> line{start + p * l, start, start - p * l};
    // The line may stick out of the ground by about one cell and one unit, so its ends do not stop
    // short of the edge. A cell of 24 gives 25.
    const float f = static_cast<float>(sculptor::RoundHalfAway(std::max(Terrain::CellWidth, Terrain::CellDepth))) + 1.0f;
    std::vector<Vec3> clipped = ClipToRect(line, -f, -f, std::trunc(extent.x) + f, std::trunc(extent.z) + f);
    // Any other count means that an end or the start was lost, or that the ends fell together
    // because there is no terrain. The line then reaches 120 units to either side of the start.
    if (clipped.size() != 3)
        clipped = {start + p * 120.0f, start, start - p * 120.0f};
    for (Vec3& q : clipped)
        q.y = 0.0f;
    const std::vector<int> types(3, CurvePoint::Spline);
    baseShape.SetFromPoints(kIdentityMatrix, clipped, types, false);
    if (!baseShape.curves.empty())
        for (CurvePoint& cp : baseShape.curves[0]->points) {
            // All points start with the same Rise and Run, so the panel shows one value for each.
            // A drag shorter than kMinRun is raised to it.
            cp.data[kRiseChannel] = rise;
            cp.data[kRunChannel] = std::clamp(run, kMinRun, kMaxRun);
        }
    MarkChanged(1);
}

void Slope::TransformShape(const Mat4& matrix)
{
    baseShape.Transform(matrix);
    // The side the ground climbs on follows the base line's direction: a mirror turns the sides
    // over, and walking the line backwards keeps the climb on the mirrored side. Each point
    // keeps its own Rise and Run.
    if (Mat4IsMirrored(matrix) && !baseShape.curves.empty())
        baseShape.curves[0]->Reverse(false);
    MarkChanged(1);
}

// Rebuilds everything derived from the curve points. All lists are emptied first, so a slope with
// fewer than two points ends with no outline, no arrows and no effect on the ground.
void Slope::BuildGeometry()
{
    affectedOutline.clear();
    faceOutline.clear();
    topEdge.clear();
    baseLine.clear();
    farEdge.clear();
    arrows.clear();
    // Draw keeps its line made from faceOutline; without this reset the old outline would stay on
    // the plan.
    planLine.reset();
    baseShape.Rebuild(0, 0.0f);
    if (baseShape.curves.empty())
        return;
    const std::vector<CurvePoint>& cps = baseShape.curves[0]->points;
    const int n = static_cast<int>(cps.size());
    // Too few points leave no edge to climb from.
    if (n < 2)
        return;
    std::vector<Vec3> p(n);
    std::vector<float> rises(n), runs(n);
    for (int i = 0; i < n; ++i) {
        p[i] = cps[i].position;
        Mat4TransformPoints(baseShape.transform, &p[i], 1);
        // The base line lies at height 0, because the heights built here are offsets to be added
        // to the ground.
        p[i].y = 0.0f;
        // The finite test comes first because std::clamp lets a NaN through.
        rises[i] = std::clamp(std::isfinite(cps[i].data[kRiseChannel]) ? cps[i].data[kRiseChannel] : 0.0f, 0.0f, kMaxRise);
        runs[i] = std::clamp(std::isfinite(cps[i].data[kRunChannel]) ? cps[i].data[kRunChannel] : kMinRun, kMinRun, kMaxRun);
    }
    std::vector<Vec3> edge(n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 v = p[i + 1] - p[i];
        const float b = PlanLength(v);
        // The unit normal on the climbing side: a line towards -z gives +x, and the reversed line
        // gives -x.
        edge[i] = {-v.z, 0.0f, v.x};
        if (b > 1e-5f)
            edge[i] = edge[i] * (1.0f / b);
    }
    std::vector<Vec3> top(n), far(n);
    for (int i = 0; i < n; ++i) {
        // The first and last points have one edge only, which then counts as both neighbours.
        const Vec3& before = edge[i == 0 ? 0 : i - 1];
        const Vec3& after = edge[i == n - 1 ? n - 2 : i];
        Vec3 normal = before + after;
        const float len = PlanLength(normal);
        if (len > 1e-5f)
            normal = normal * (1.0f / len);
        // At a bend the top point moves further out, so that the strip keeps its width along both
        // edges. At a right angle the dot product is 0.707, and a Run of 100 gives 141.4. The
        // floor of 0.1 prevents a division by zero where the line folds back on itself.
        const float mitre = runs[i] / std::max(0.1f, normal.x * before.x + normal.z * before.z);
        // The limit of farDistance keeps a long Run from carrying the top edge past the far edge.
        top[i] = p[i] + normal * std::min({32.0f * runs[i], mitre, farDistance});
        top[i].y = rises[i];
        far[i] = p[i] + normal * farDistance;
        far[i].y = rises[i];
        arrows.emplace_back(p[i], top[i]);
    }
    // Both rings go along the base line and come back along the other edge in reverse, the layout
    // SampleOutline needs to find the four corners.
    std::vector<Vec3> area(p), face(p);
    for (int i = n - 1; i >= 0; --i) {
        area.push_back({far[i].x, 0.0f, far[i].z});
        face.push_back(top[i]);
    }
    SampleOutline(area, affectedOutline);
    SampleOutline(face, faceOutline);
    SampleSpline(p, false, baseLine);
    SampleSpline(top, false, topEdge);
    SampleSpline(far, false, farEdge);
    // Only the affected area is cut to the ground; the face keeps its full outline for drawing and
    // picking. If nothing is left after the cut, the uncut outline stays.
    if (const Terrain* terrain = Terrain::Current) {
        std::vector<Vec3> clipped = ClipToRect(affectedOutline, 0, 0, std::trunc(terrain->GetExtent().x),
                                               std::trunc(terrain->GetExtent().z));
        if (!clipped.empty())
            affectedOutline.swap(clipped);
    }
}

void Slope::Rebuild()
{
    BuildGeometry();
    // During an edit the outlines follow the points, but affectedBounds keeps its earlier box.
    if (IsEditing())
        return;
    affectedBounds = kEmptyBox3;
    for (const Vec3& q : affectedOutline)
        Box3Extend(affectedBounds, q);
}

// First of the three terrain steps. It drops the stored offsets after a change and finds the cells
// that the slope covers; BuildTerrainOffsets fills them and ApplyToTerrain adds them.
void Slope::PrepareTerrainEffect()
{
    if (GetChangeMask() & 0xFFFF) {
        offsetGrid = std::vector<float>();
        cellRect = {0, 0, 0, 0};
    }
    // Offsets still stored mean that nothing has changed, so the geometry and cellRect from the
    // last pass are kept.
    if (!offsetGrid.empty())
        return;
    BuildGeometry();
    affectedBounds = kEmptyBox3;
    for (const Vec3& q : affectedOutline)
        Box3Extend(affectedBounds, q);
    const Terrain* terrain = Terrain::Current;
    // With no terrain, no area or TerrainResIndex at 1, cellRect is left empty, and the two later
    // steps do nothing on an empty one.
    if (!terrain || DesignSettings().TerrainResIndex == 1 || Box3IsEmpty(affectedBounds)) {
        cellRect = {0, 0, 0, 0};
        return;
    }
    cellRect = terrain->GetCellRect({affectedBounds.minX, affectedBounds.minZ, affectedBounds.maxX, affectedBounds.maxZ});
}

// Makes the offsets from two ribbons of triangles: one climbs from the base line at 0 to the top
// edge at its Rise, the other goes on level to the far edge.
void Slope::BuildOffsetGrid()
{
    const int w = cellRect.Width(), h = cellRect.Height();
    offsetGrid.assign(static_cast<size_t>(w) * h, 0.0f);
    // The edges are empty when the curve has too few points. The grid then stays at zero, and the
    // curve below is not touched.
    if (baseLine.size() < 2 || topEdge.size() < 2 || farEdge.size() < 2)
        return;
    float largestRun = 0.0f;
    for (const CurvePoint& cp : baseShape.curves[0]->points)
        largestRun = std::max(largestRun, std::clamp(cp.data[kRunChannel], kMinRun, kMaxRun));
    auto length = [](const std::vector<Vec3>& line) {
        return PolylineLength(line.data(), static_cast<int>(line.size()), false);
    };
    const float baseLength = length(baseLine), topLength = length(topEdge), farLength = length(farEdge);
    // Positions are taken relative to the corner of the cell rectangle, since the grid starts
    // there and not at the ground's origin.
    const Vec3 origin{static_cast<float>(cellRect.left), 0.0f, static_cast<float>(cellRect.top)};
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    BuildRibbonGrid(baseLine, topEdge, vertices, indices, origin, baseLength, topLength, topLength, largestRun,
                    kStripStep);
    RasterizeTriangleMesh(offsetGrid.data(), w, h, vertices, indices);
    BuildRibbonGrid(topEdge, farEdge, vertices, indices, origin, topLength, farLength, topLength, largestRun,
                    kStripStep);
    RasterizeTriangleMesh(offsetGrid.data(), w, h, vertices, indices);
    // The blur runs once both ribbons are in the grid, which softens the foot and the crest
    // instead of leaving sharp breaks.
    BlurHeightGrid(offsetGrid.data(), w, h, 8);
}

void Slope::BuildTerrainOffsets(const VertexRect&)
{
    // The rectangle passed in is ignored: the whole grid is built once and kept until
    // PrepareTerrainEffect drops it.
    if (!cellRect.IsEmpty() && offsetGrid.empty())
        BuildOffsetGrid();
}

void Slope::ApplyToTerrain(const VertexRect&)
{
    if (!cellRect.IsEmpty() && !offsetGrid.empty() && Terrain::Current)
        Terrain::Current->AddHeights(cellRect, offsetGrid.data());
}

// Tells whether all points share one value, within 1e-5 of the first point's. When they differ,
// value still holds the first point's number, so callers must test the result.
bool Slope::CommonData(int channel, float& value) const
{
    if (baseShape.curves.empty() || baseShape.curves[0]->points.empty())
        return false;
    const auto& points = baseShape.curves[0]->points;
    value = points[0].data[channel];
    for (const CurvePoint& cp : points)
        if (std::fabs(cp.data[channel] - value) >= 1e-5f)
            return false;
    return true;
}

// Gives whole degrees, or empty text when the points differ in Rise or Run. A Rise of 120 over a
// Run of 240 gives atan(0.5), 26.57, shown as 27 with a degree sign.
std::wstring Slope::GetAngleText() const
{
    float r, run;
    if (!CommonData(kRiseChannel, r) || !CommonData(kRunChannel, run) || run <= 0)
        return {};
    wchar_t text[32];
    std::swprintf(text, 32, L"%d%lc", sculptor::RoundHalfAway(std::atan(r / run) * 180.0 / kPi), static_cast<wint_t>(0xB0));
    return text;
}

std::wstring Slope::GetGradeText() const
{
    float r, run;
    if (!CommonData(kRiseChannel, r) || !CommonData(kRunChannel, run) || run <= 0)
        return {};
    wchar_t text[32];
    // The same 120 over 240 gives 50%.
    std::swprintf(text, 32, L"%d%%", sculptor::RoundHalfAway(static_cast<double>(r) / run * 100.0));
    return text;
}

void Slope::SetProperty(int id, const std::wstring& value)
{
    if (id == 13) {
        lineStyle = value;
        // No MarkChanged here: Draw parses the style text each time, so the next draw shows it.
        return;
    }
    if (id != 16 && id != 17)
        return;
    float number;
    if (!sculptor::ParseNumber(value, number) || baseShape.curves.empty())
        return;
    const int channel = id == 16 ? kRiseChannel : kRunChannel;
    // Values outside the range are brought to its nearest end, not refused.
    number = id == 16 ? std::clamp(number, 0.0f, kMaxRise) : std::clamp(number, kMinRun, kMaxRun);
    bool changed = false;
    // One panel value goes to all points and evens out differing ones. Points already within 1e-5
    // are left, so entering the same number again triggers no rebuild.
    for (CurvePoint& cp : baseShape.curves[0]->points)
        if (std::fabs(cp.data[channel] - number) >= 1e-5f) {
            cp.data[channel] = number;
            changed = true;
        }
    if (changed)
        MarkChanged(1);
}

void Slope::GetProperty(int id, std::wstring& value) const
{
    float common;
    switch (id) {
    case 13: value = lineStyle; return;
    case 16:
    case 17:
        // Empty text tells the panel that the points differ.
        value = CommonData(id == 16 ? kRiseChannel : kRunChannel, common) ? sculptor::FormatFloat(common)
                                                                          : std::wstring();
        return;
    case 18: value = GetAngleText(); return;
    case 19: value = GetGradeText(); return;
    default: return;
    }
}

void Slope::Save(PersistStream& stream)
{
    Object::Save(stream);
    baseShape.Save(stream);
    stream.WriteValue(L"LineStyle", lineStyle);
}

void Slope::Load(PersistStream& stream)
{
    Object::Load(stream);
    // Read in the order in which Save writes: object, shape, then the line style.
    baseShape.Load(stream);
    // A stored Run of 0 or less would divide the climb by zero.
    for (Curve* c : baseShape.curves)
        for (CurvePoint& cp : c->points) {
            float& r = cp.data[kRiseChannel];
            float& run = cp.data[kRunChannel];
            r = std::isfinite(r) ? std::clamp(r, 0.0f, kMaxRise) : 0.0f;
            run = std::isfinite(run) ? std::clamp(run, kMinRun, kMaxRun) : kMinRun;
        }
    std::wstring text;
    // A stream without this value leaves the style the object already has.
    if (stream.ReadValue(L"LineStyle", text))
        lineStyle = text;
    MarkChanged(1);
}

std::unique_ptr<PropDlg> Slope::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<SlopePropDlg>();
    panel->InitForSelection(selection, -1, -1, SlopePropDlg::kToggleRow, -1, SlopePropDlg::kCurveCommandsRow);
    return panel;
}

void Slope::IntersectRay(PickQuery& query)
{
    PickQuery ground{};
    // Only the face can be picked, not the level area behind it, which may cover much of the
    // ground.
    PickGroundInside(query, this, faceOutline, true, 1.0f, ground);
}

Rect2 Slope::GetViewRect() const
{
    return sculptor::OutlineScreenRect(faceOutline.data(), faceOutline.size());
}

void Slope::Draw()
{
    const uint32_t purpose = sculptor::PlanDrawPurpose();
    if (purpose == 0)
        return;
    // The outline is passed only while no line is kept; BuildGeometry drops the line when the
    // outline changes.
    sculptor::DrawPlanLine(planLine, planLine ? std::vector<std::vector<Vec3>>() : std::vector<std::vector<Vec3>>{faceOutline}, true,
                           lineStyle, *this);
    if (purpose != 1 || !IsSelected())
        return;
    sculptor::DrawOutlineEdges(faceOutline, true, *this, false);
    // The whole affected area is outlined only during an edit, to show how far the change will
    // reach.
    if (IsEditing())
        sculptor::DrawOutlineEdges(affectedOutline, true, *this, false);
    if (ShapeViewState::Current().editPoints) {
        baseShape.DrawControlPoints();
        sculptor::DrawOutlineLengths(baseShape, sculptor::LabelOffset(lineStyle));
    }
    const uint32_t colour = sculptor::SelectionColour();
    // One arrow for each curve point, from the base line to the top edge, shows the climbing side.
    for (const auto& [base, top] : arrows)
        DrawDirectionArrow(base, top, 6.0f, colour);
}
