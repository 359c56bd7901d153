/*
 * Shapes a strip of ground by computing a target height for each vertex of a grid rectangle and,
 * unless the taper is 100, a blend weight too. PrepareTerrainEffect picks the rectangle,
 * BuildTerrainOffsets fills the grids and ApplyToTerrain hands them to the terrain, so they must
 * run in that order. Filled targetHeights serve as the cache mark: while they exist the first two
 * steps keep the old result, until a pending change clears them. Two shapes feed this, the outline
 * for the plan area and the centre line for the heights, and editMode 2 directs editing to the
 * centre line.
 */
#include "terrain/PathGrader.h"

#include "core/PickQuery.h"
#include "core/PolylineEdit.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/OutlineHolder.h"
#include "plan/dimensions/WideLine.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/ShapeEditRecords.h"
#include "shape/PolygonEdgeTable.h"
#include "terrain/BuildOutlineMask.h"
#include "terrain/DelaunayTriangulation.h"
#include "terrain/GroundShaperPick.h"
#include "terrain/HeightEdit.h"
#include "terrain/HeightGridOps.h"
#include "terrain/PathGraderPropDlg.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/SculptorDraw.h"
#include "terrain/Terrain.h"
#include "tools/TakeLastTerrainPriority.h"
#include "ui/PropDlg.h"
#include "water/features/PointTreeXZ.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPathOutlineGrow = 0.1f;
constexpr float kPathSampleSpacing = 8.0f;
constexpr int kPathMaxSamples = 10000;
constexpr int kTargetPasses = 8;
// The weight-1 area grows this many vertices before the smoothing.
constexpr int kWeightGrowth = 4;

// With this resolution index PrepareTerrainEffect leaves cellRect empty, so the later steps return
// early and the ground is not graded.
bool PathFlatResolution() { return DesignSettings().TerrainResIndex == 1; }

// This mode belongs to the dialog class, not to one grader, so it is combined with the grader's
// own editMode to tell which curve is being edited.
bool EditingPoints()
{
    return PropDlg::EditPointsMode();
}

void AddPathGraderRows(PropList& rows, float taper, const std::wstring& lineStyle)
{
    sculptor::AddOptionsGroup(rows, PathGrader::kClassName);
    rows.Set(Prop::MakeFloat(13, sculptor::kPlainUnits, taper, 0, 0, 100, StringTable::Text(6408), 0, 100));
    rows.Set(Prop(14, lineStyle, sculptor::kLineStyleRow, L"1", StringTable::Text(6316), L"0,2", 0, 0));
}

} // namespace

PropList& PathGrader::DefaultProps()
{
    static PropList table;
    return table;
}

void PathGrader::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that already has rows is left alone. InitFromStrip calls this for each new grader,
    // and refilling would discard defaults changed since the first call.
    if (!table.empty())
        return;
    sculptor::BeginClassDefaults(table, 6464);
    sculptor::AddOptionsGroup(table, kClassName);
    table.Set(Prop::MakeFloat(13, sculptor::kPlainUnits, 80, 0, 0, 100, StringTable::Text(6408), 0, 100));
    table.Set(Prop::MakeFloat(15, sculptor::kLengthUnits, 60, 0, 12, 6000, StringTable::Text(6425), 12, 1200));
    table.Set(Prop(14, kDefaultLineStyle, sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    table.Set(Prop(16, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    table.Set(Prop(17, {}, 25, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(18, 1, 23, StringTable::Text(6121), {}));
    RegisterDefaultProps(kClassId, table);
}

void PathGrader::GetProps(PropList& props) const
{
    sculptor::AddTitle(props, 6464);
    AddPathGraderRows(props, taper, lineStyle);
    const bool editPoints = EditingPoints();
    props.Set(Prop(19, StringTable::Text(8318), sculptor::kToggleRow, L"1,2", {}, {}, 0, 0));
    props.Set(Prop(16, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    props.Set(Prop(17, {}, 25, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(18, outline.GetCommonPointType(editPoints), 23, StringTable::Text(6121), {}));
    props.Set(Prop::MakeTyped(20, centreLine.GetCommonPointType(editPoints && editMode == 2), 23,
                              StringTable::Text(6121), {}));
    props.Set(Prop::MakeFloat(21, sculptor::kLengthUnits,
                              centreLine.GetCommonPointData(0, editPoints && editMode == 2), 0, -3600, 3600,
                              StringTable::Text(6303), -600, 600));
}

PathGrader::PathGrader(const ObjectHandle& handle) : Object(handle), outline(0), centreLine(1)
{
    SetStateBits(sculptor::kStateCleared, false);
    outline.autoOrient = true;
    centreLine.autoOrient = false;
    // Data channel 0 of a centre line point is its height. ResetHeights, property 21 and Load use
    // the same channel and the same +/-3600 limits, so these must be changed together.
    centreLine.heightChannel = 0;
    centreLine.heightsDown = false;
    centreLine.minHeight = -3600.0f;
    centreLine.maxHeight = 3600.0f;
}

PathGrader::~PathGrader() { DropTerrainEffect(); }

void PathGrader::Notify(int code)
{
    if (code == 9)
        MarkChanged(1);
}

void PathGrader::SetTransform(const Mat4& matrix)
{
    // Both shapes take the same matrix because GetTransform reports the outline's alone; if only
    // one were set, the heights would no longer lie along the strip.
    outline.transform = matrix;
    centreLine.transform = matrix;
    MarkChanged(1);
}

void PathGrader::TransformShape(const Mat4& matrix)
{
    outline.Transform(matrix);
    centreLine.Transform(matrix);
    MarkChanged(1);
}

void PathGrader::TakeDefaults(const PropList& defaults)
{
    lineStyle = defaults.ValueOf(14);
    taper = std::clamp(sculptor::DefaultNumber(defaults, 13, 0.0f), 0.0f, 100.0f);
    TakeLastTerrainPriority(this);
}

void PathGrader::InitFromStrip(const std::vector<Vec3>& centre, const std::vector<int>& centreTypes,
                               const std::vector<Vec3>& strip, const std::vector<int>& stripTypes)
{
    outline.SetFromPoints(kIdentityMatrix, strip, stripTypes, true);
    // The drawn y values are dropped: heights live in data channel 0, which is set to 0 below, so
    // a new strip starts level.
    std::vector<Vec3> flat = centre;
    for (Vec3& p : flat)
        p.y = 0.0f;
    centreLine.SetFromPoints(kIdentityMatrix, flat, centreTypes, false);
    centreLine.SetPointData(0, 0.0f, true, false);
    InitDefaultProps();
    TakeDefaults(DefaultProps());
    MarkChanged(1);
}

void PathGrader::InitFromShape(const Shape& shape, int value, const PropList* defaults)
{
    (void)value;
    outline.CopyFrom(shape, 0);
    outline.autoOrient = true;
    if (!outline.curves.empty() && outline.curves[0])
        outline.curves[0]->SetClosed(true, false);
    if (defaults)
        TakeDefaults(*defaults);
    // Baking and rebuilding must precede ResetHeights, which reads the bounds of outline.poly to
    // place the centre line.
    outline.BakeTransform();
    outline.Rebuild(0, 0.0f);
    ResetHeights(0.0f);
    MarkChanged(1);
}

void PathGrader::ResetHeights(float height)
{
    const Box3 box = outline.poly.GetBounds();
    if (Box3IsEmpty(box))
        return;
    const float z = (box.minZ + box.maxZ) * 0.5f;
    // The new centre line is straight, along x at the middle of the z range: bounds of x 0 to 200
    // and z 40 to 100 give a line from (0, 70) to (200, 70). Empty bounds leave the old line in
    // place.
    centreLine.SetFromPoints(kIdentityMatrix, {{box.minX, 0, z}, {box.maxX, 0, z}}, {1, 1}, false);
    centreLine.SetPointData(0, std::clamp(height, -3600.0f, 3600.0f), true, false);
}

void PathGrader::DropTerrainEffect()
{
    // Assigning new vectors releases the grids' memory, which clear() would not promise. An empty
    // targetHeights is also what lets the next pass build again.
    targetHeights = std::vector<float>();
    weights = std::vector<float>();
    insideMask = std::vector<uint8_t>();
    cellRect = {0, 0, 0, 0};
    outlinePoints.clear();
    outlinePolylines.clear();
}

void PathGrader::RebuildOutlines()
{
    outline.Rebuild(1, 0.0f);
    centreLine.Rebuild(0, 0.0f);
    planLine.reset();
    selfIntersecting = false;
    // Crossing is tested just for a taper of 100, where the outline itself is cut into the
    // terrain. With a softer taper the flag stays false and a strip that crosses itself is still
    // blended.
    if (std::fabs(taper - 100.0f) < 1e-5f) {
        std::vector<Vec2> plan;
        plan.reserve(outline.poly.points.size());
        for (const Vec3& p : outline.poly.points)
            plan.push_back({p.x, p.z});
        selfIntersecting = PolylineSelfIntersects(plan, true);
    }
}

int PathGrader::WeightPasses() const
{
    // A taper of 80 gives 28 * 0.2 + 4 = 9.6, rounded to 10 passes; a taper of 0 gives 32. The
    // double arithmetic and the clamp keep the result between 4 and 32.
    return sculptor::RoundHalfAway(28.0 * std::clamp(1.0 - double(taper) / 100.0, 0.0, 1.0) + 4.0);
}

void PathGrader::ComputeBounds()
{
    bounds = outline.poly.GetBounds();
    const Box3 centre = centreLine.poly.GetBounds();
    if (centre.minX <= centre.maxX && centre.minY <= centre.maxY && centre.minZ <= centre.maxZ) {
        bounds.minX = std::min(bounds.minX, centre.minX), bounds.maxX = std::max(bounds.maxX, centre.maxX);
        bounds.minY = std::min(bounds.minY, centre.minY), bounds.maxY = std::max(bounds.maxY, centre.maxY);
        bounds.minZ = std::min(bounds.minZ, centre.minZ), bounds.maxZ = std::max(bounds.maxZ, centre.maxZ);
    }
    if (Box3IsEmpty(bounds))
        return;
    // The weights spread past the outline by the growth and the smoothing passes: the rectangle
    // must reach that far, or a coarse grid or a low taper leaves a step at its edge.
    float margin = kBoundsMargin;
    if (std::fabs(taper - 100.0f) >= 1e-5f) {
        const float cell = std::max(Terrain::CellWidth, Terrain::CellDepth);
        // With cells of 24 and a taper of 80 this is (4 + 10 + 2) * 24 = 384, more than the fixed
        // 120. With cells of 6 it is 96, so 120 stays.
        margin = std::max(margin, float(kWeightGrowth + WeightPasses() + 2) * cell);
    }
    bounds.minX -= margin;
    bounds.minZ -= margin;
    bounds.maxX += margin;
    bounds.maxZ += margin;
}

void PathGrader::Rebuild()
{
    RebuildOutlines();
    // During editing the bounds keep their earlier value here; PrepareTerrainEffect still
    // recomputes them before it picks the cell rectangle.
    if (!IsEditing())
        ComputeBounds();
}

void PathGrader::PrepareTerrainEffect()
{
    // A change in the low 16 bits makes the grids stale. They must be dropped before the next
    // test, which would otherwise take them for a valid result and return.
    if (GetChangeMask() & 0xFFFF)
        DropTerrainEffect();
    if (!targetHeights.empty())
        return;
    RebuildOutlines();
    ComputeBounds();
    const Terrain* terrain = Terrain::Current;
    cellRect = {0, 0, 0, 0};
    if (!terrain || PathFlatResolution() || Box3IsEmpty(bounds))
        return;
    cellRect = terrain->GetCellRect({bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ});
    if (cellRect.Width() < 1 || cellRect.Height() < 1)
        cellRect = {0, 0, 0, 0};
}

void PathGrader::BuildTerrainOffsets(const VertexRect&)
{
    // The rectangle passed in is ignored: the grids are built once for the whole of cellRect. A
    // strip marked as crossing itself gets no targets, so ApplyToTerrain leaves the ground as it
    // is.
    if (cellRect.IsEmpty() || !targetHeights.empty() || selfIntersecting)
        return;
    BuildTargets();
    if (!targetHeights.empty() && std::fabs(taper - 100.0f) >= 1e-5f)
        BuildWeights();
}

// Samples the centre line and the rim, joins them into triangles, and rasterizes these into
// targetHeights. Cells without a triangle then take the height of the nearest centre sample, and a
// blur evens out the facets.
void PathGrader::BuildTargets()
{
    // This goes first because it also supplies outlinePoints, used for the rim below, and
    // outlinePolylines, which ApplyToTerrain needs.
    insideMask = BuildOutlineMask(outline, cellRect, outlinePoints, outlinePolylines, nullptr, kPathOutlineGrow);
    std::vector<Vec3> centre;
    const Poly& line = centreLine.poly;
    ResamplePolyline(line.points, centre, kPathSampleSpacing, kPathMaxSamples, line.closed, nullptr,
                     PolylineLength(line.points.data(), int(line.points.size()), line.closed));
    std::vector<Vec3> rim;
    {
        std::vector<Vec3> plan;
        plan.reserve(outlinePoints.size());
        for (const Vec2& p : outlinePoints)
            plan.push_back({p.x, 0.0f, p.y});
        ResamplePolyline(plan, rim, kPathSampleSpacing, kPathMaxSamples, true, nullptr,
                         PolylineLength2D(outlinePoints.data(), int(outlinePoints.size()), true));
    }
    // Without samples there is nothing to triangulate. Dropping the effect also empties cellRect,
    // so the later steps return early.
    if (centre.empty() || rim.empty()) {
        DropTerrainEffect();
        return;
    }
    const float cw = Terrain::CellWidth, cl = Terrain::CellDepth;
    // Plan positions become cells counted from the rectangle's corner: with a cell width of 24 and
    // left at 10, x = 288 becomes 12 - 10 = 2. The y value stays a height in world units.
    auto toGrid = [&](Vec3& p) { p = {p.x / cw - float(cellRect.left), p.y, p.z / cl - float(cellRect.top)}; };
    for (Vec3& p : centre)
        toGrid(p);
    for (Vec3& p : rim)
        toGrid(p);
    const int w = cellRect.Width(), h = cellRect.Height();
    targetHeights.assign(size_t(w) * size_t(h), kNoHeight);

    // Across the strip the ground stays level: each rim sample takes its nearest centre height.
    PointTreeXZ nearest;
    nearest.Build(centre);
    // The rim was sampled at y = 0, so its heights must be set before the points are copied for
    // the triangulation.
    for (Vec3& p : rim)
        p.y = nearest.FindNearest(p).point.y;

    std::vector<Vec3> points = centre;
    points.insert(points.end(), rim.begin(), rim.end());
    Box3 box = kEmptyBox3;
    for (const Vec3& p : points) {
        box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
        box.minZ = std::min(box.minZ, p.z), box.maxZ = std::max(box.maxZ, p.z);
    }
    std::vector<int> triangles;
    DelaunayTriangulation triangulation(box, points, nullptr, triangles, nullptr);
    std::vector<Vec2> rimPlan;
    rimPlan.reserve(outlinePoints.size());
    for (const Vec2& p : outlinePoints)
        rimPlan.push_back({p.x / cw - float(cellRect.left), p.y / cl - float(cellRect.top)});
    const PolygonEdgeTable inside(rimPlan);
    std::vector<int> kept;
    kept.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3& a = points[size_t(triangles[t])];
        const Vec3& b = points[size_t(triangles[t + 1])];
        const Vec3& c = points[size_t(triangles[t + 2])];
        // A Delaunay triangulation covers the convex hull of its points, so a bent strip also gets
        // triangles across the inside of the bend. Testing the centroid removes these: corners
        // (0,0), (6,0) and (0,6) are judged at (2,2).
        if (inside.Contains({(a.x + b.x + c.x) / 3.0f, (a.z + b.z + c.z) / 3.0f}))
            kept.insert(kept.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
    }
    RasterizeTriangleMesh(targetHeights.data(), w, h, points, kept);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            float& t = targetHeights[size_t(r) * w + c];
            // This has to come before the blur, which would otherwise mix the kNoHeight marker
            // into real heights along the rim. The blend band outside the outline needs usable
            // targets as well.
            if (t == kNoHeight)
                t = nearest.FindNearest({float(c), 0.0f, float(r)}).point.y;
        }
    BlurHeightGrid(targetHeights.data(), w, h, kTargetPasses);
}

void PathGrader::BuildWeights()
{
    const int w = cellRect.Width(), h = cellRect.Height();
    // Cells outside the mask start as missing rather than 0, so that FillMissingHeights can extend
    // the 1s outwards. What is still missing afterwards becomes 0, and the blur turns the step
    // between them into a ramp.
    weights.assign(size_t(w) * size_t(h), kNoHeight);
    for (size_t i = 0; i < weights.size() && i < insideMask.size(); ++i)
        if (insideMask[i])
            weights[i] = 1.0f;
    FillMissingHeights(weights.data(), w, h);
    for (float& v : weights)
        if (v == kNoHeight)
            v = 0.0f;
    BlurHeightGrid(weights.data(), w, h, WeightPasses());
}

void PathGrader::ApplyToTerrain(const VertexRect&)
{
    Terrain* terrain = Terrain::Current;
    if (!terrain || cellRect.IsEmpty() || targetHeights.empty())
        return;
    if (std::fabs(taper - 100.0f) >= 1e-5f) {
        // Weights exist only if the taper was below 100 when the grids were built. The size test
        // skips the blend if they are absent, so BlendHeights gets grids of equal size.
        if (weights.size() == targetHeights.size())
            terrain->BlendHeights(cellRect, targetHeights.data(), weights.data());
        return;
    }
    // At a taper of 100 there is no band: targets are set directly under the mask, and the outline
    // itself goes to the terrain with the edit.
    const HeightEdit edit =
        HeightEdit::Over(cellRect, HeightEdit::SetToTarget, targetHeights.data(), nullptr, insideMask.data());
    terrain->ApplyOutlineEdit(outlinePoints, outlinePolylines, edit);
}

void PathGrader::SetProperty(int id, const std::wstring& value)
{
    const bool editPoints = EditingPoints();
    switch (id) {
    case 13: {
        float number = 0.0f;
        // Text that does not parse leaves the taper as it was and marks no change.
        if (!sculptor::ParseNumber(value, number))
            return;
        taper = std::clamp(number, 0.0f, 100.0f);
        MarkChanged(1);
        return;
    }
    case 14:
        // The style affects how the strip is drawn but not the ground, so the terrain grids stay
        // valid and no change is marked.
        lineStyle = value;
        return;
    case 18:
        // The last argument is true while points are being edited and this is the curve in
        // question: the centre line in mode 2, the outline otherwise.
        if (outline.SetCurveTypeProperty(value, nullptr, editPoints && editMode != 2))
            MarkChanged(1);
        return;
    case 20:
        if (centreLine.SetCurveTypeProperty(value, nullptr, editPoints && editMode == 2))
            MarkChanged(1);
        return;
    case 21: {
        float number = 0.0f;
        if (!sculptor::ParseNumber(value, number))
            return;
        if (centreLine.SetPointData(0, std::clamp(number, -3600.0f, 3600.0f), false, editPoints && editMode == 2))
            MarkChanged(1);
        return;
    }
    default:
        return;
    }
}

void PathGrader::GetProperty(int id, std::wstring& value) const
{
    const bool editPoints = EditingPoints();
    std::vector<PointTypeRecord> types;
    std::vector<float> records;
    switch (id) {
    case 13: value = sculptor::FormatFloat(taper); return;
    case 14: value = lineStyle; return;
    case 18: outline.GetCurveTypeProperty(editPoints && editMode != 2, value, types); return;
    case 20: centreLine.GetCurveTypeProperty(editPoints && editMode == 2, value, types); return;
    case 21: centreLine.GetDataProperty(0, editPoints && editMode == 2, value, records); return;
    default: return;
    }
}

void PathGrader::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteValue(L"Version", L"401");
    stream.WriteUnsigned(L"UpdatePriority", updatePriority);
    stream.WriteValue(L"LineStyle", lineStyle);
    outline.Save(stream);
    centreLine.Save(stream);
    stream.WriteValue(L"Taper", FloatToText(taper, 0));
}

void PathGrader::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring text;
    stream.ReadValue(L"Version", text);
    stream.ReadUnsigned(L"UpdatePriority", updatePriority);
    if (stream.ReadValue(L"LineStyle", text))
        lineStyle = text;
    outline.Load(stream);
    // Set again after loading, so the outline keeps automatic orientation whatever the stream
    // held.
    outline.autoOrient = true;
    centreLine.Load(stream);
    // A stored height beyond the editor's range would stretch the path's samples without end.
    for (Curve* c : centreLine.curves)
        for (CurvePoint& cp : c->points) {
            float& h = cp.data[0];
            h = std::isfinite(h) ? std::clamp(h, -3600.0f, 3600.0f) : 0.0f;
        }
    float number = 0.0f;
    // A missing or unreadable taper keeps the current value.
    if (stream.ReadValue(L"Taper", text) && sculptor::ParseNumber(text, number))
        taper = std::clamp(number, 0.0f, 100.0f);
    // The top byte is forced to 0x04, as in kInitialPriority, and the lower 24 bits are kept:
    // 0x01000123 becomes 0x04000123.
    updatePriority = (updatePriority & 0x00FFFFFF) | 0x04000000;
    MarkChanged(1);
}

std::unique_ptr<PropDlg> PathGrader::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<PathGraderPropDlg>();
    panel->InitForSelection(selection, -1, -1, PathGraderPropDlg::kToggleRow, PathGraderPropDlg::kCurveTypeRow, -1);
    return panel;
}

void PathGrader::IntersectRay(PickQuery& query)
{
    PickQuery ground{};
    // Picking works on the outline even in height editing; an outline with no curves counts as
    // open.
    const bool closed = !outline.curves.empty() && outline.curves[0] && outline.curves[0]->closed;
    PickGroundInside(query, this, outline.poly.points, closed, 1.0f, ground);
}

Rect2 PathGrader::GetViewRect() const { return OutlineViewRect(outline.poly); }

void PathGrader::Draw()
{
    // Editing heights shows the centre line; otherwise the strip, red while it crosses itself.
    const bool heights = editMode == 2;
    const bool lengths = !heights || ShapeViewState::Current().editPoints;
    sculptor::DrawOutlineObject(planLine, outline, heights ? centreLine : outline, lineStyle, *this,
                                !heights && selfIntersecting, lengths, heights ? 0.0f : sculptor::LabelOffset(lineStyle));
}
