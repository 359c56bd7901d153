/*
 * Extends a region with a second shape, the direction curve, and lays paving along it. Rebuild
 * runs the region's own rebuild, then BuildDirectionSurface samples the curve, makes two facing
 * edges, lofts a flat band between them, cuts it to the outline and drapes it. Property and point
 * edits call MarkChanged, and Rebuild reads the change mask to decide whether the band must be
 * made anew or may just be draped again. The slot in a sub-object id picks the outline or the
 * direction curve, and transforms go to both shapes so that they stay together.
 */
#include "hardscape/regions/Path.h"

#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/PolylineEdit.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/buildings/Lofter.h"
#include "hardscape/regions/PathPropDlg.h"
#include "objects/DesignHost.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/ShapePointRect.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/BuildPlanUnionGeom.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "settings/Settings.h"
#include "shape/kernels/PolyOffset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

enum PathRowType { kPathTitle = 0, kPathGroup = 1, kPathToggle = 11, kPathCheckbox = 12, kPathCurveType = 23 };
constexpr int kPathLengthUnits = 1;
constexpr int kDirectionOnGround = 1;

std::wstring PathTitle(int formatId) { return FormatWithText(StringTable::Text(uint32_t(formatId)), StringTable::Text(6463)); }

// The sign tells which way a ring winds seen from above. BuildDirectionSurface turns rings round
// when it is not positive.
float NormalY(const std::vector<Vec3>& points)
{
    Vec3 normal{0, 0, 0};
    PolygonNormal(normal, points.data(), int(points.size()));
    return normal.y;
}

// Compares type by type in order, ignoring positions, so moved points alone do not count as a
// difference.
bool SameTypes(const std::vector<PointTypeRecord>& a, const std::vector<PointTypeRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].point.type != b[i].point.type)
            return false;
    return true;
}

std::wstring Flag(bool on) { return on ? L"1" : L"0"; }

// Reads the number at the start of the text: "12abc" gives 12 and "abc" gives 0. The clamp keeps
// the value inside int where long is wider.
int LeadingInt(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

// A stored or typed band width: one that is not finite keeps the current value, the others stay
// within the row's range so that the loft never sees a band of absurd width.
float BoundedDirWidth(const std::wstring& text, float current)
{
    // The finite test comes first because clamp would let a NaN through. "900" becomes 600, "-5"
    // becomes 0 and "nan" keeps the current width.
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? std::clamp(v, 0.0f, Path::kMaxDirWidth) : current;
}

} // namespace

// ---- Class defaults ----

PropList& Path::DefaultProps()
{
    static PropList table;
    return table;
}

void Path::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled once; later calls find it filled and leave any changed defaults alone.
    if (!table.empty())
        return;
    table.Set(Prop(78, PathTitle(6438), kPathTitle, {}, {}, {}, 0, 0));
    Region::BuildPropertyTable();
    const PropList& region = Region::DefaultProps();
    // Starts at 1 because row 0 of the region table is skipped in favour of the path title set
    // above.
    for (size_t i = 1; i < region.size(); ++i) {
        // The width of new paths goes just before the height.
        if (region[i].id == 36)
            table.Set(Prop::MakeFloat(79, kPathLengthUnits, 48, 0, 12, 1200, StringTable::Text(6425), 12, 240));
        table.Set(region[i]);
    }
    // Without a region row 36 the loop never placed the width, so it goes at the end.
    if (!table.Find(79))
        table.Set(Prop::MakeFloat(79, kPathLengthUnits, 48, 0, 12, 1200, StringTable::Text(6425), 12, 240));
    AddMaterialDefaults(table, kSurfaceBase, kDefaultPaver, kPathFolders, 6321, 5324, kClassId);
    table.Set(Prop(44, L"1", kPathCheckbox, StringTable::Text(9179), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Path::Path(const ObjectHandle& handle) : Region(handle)
{
    SetUpMaterial(surfaceMaterial, kSurfaceBase, kDefaultPaver, kPathFolders, 6321, 5324, kClassId);
}

Path::~Path()
{
    directionOutlines.clear();
    FreeStripMeshes();
}

std::wstring Path::GetDescription(int& nameId) const
{
    nameId = 6463;
    return GetDetailText();
}

std::unique_ptr<PropDlg> Path::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PathPropDlg>(selection);
}

void Path::AddToMaterialList() { ListMaterialRows(6090, 9229); }

// Looks at the first curve alone; an empty direction shape counts as open.
bool Path::DirectionClosed() const
{
    return !m_direction.curves.empty() && m_direction.curves[0] && m_direction.curves[0]->closed;
}

// ---- Properties ----

void Path::ListProperties(PropList& props) const
{
    // The title goes only into an empty list, so rows a caller has already placed stay in front.
    if (props.empty())
        props.Set(Prop(78, PathTitle(6445), kPathTitle, {}, {}, {}, 0, 0));
    PropList rows;
    Region::ListProperties(props);
    // The information group stays last, after the direction rows.
    for (const Prop& row : props)
        if (row.id < 75 || row.id > 77)
            rows.Set(row);
    rows.Set(Prop(70, L"#9323", kPathToggle, {}, {}, {}, 0, 0));
    rows.Set(Prop(80, StringTable::Text(9223), kPathGroup, L"0", ClassName(), {}, 0, 0));
    rows.Set(Prop(81, Flag(UseDir), kPathCheckbox, StringTable::Text(9224), {}, L"0", 0, 0));
    rows.Set(Prop(82, Flag(DirectionClosed()), kPathCheckbox, StringTable::Text(6265), {}, {}, 0, 0));
    rows.Set(Prop::MakeFloat(83, kPathLengthUnits, DirWidth, 0, 12, 600, StringTable::Text(6425), 12, 240));
    rows.Set(Prop(84, L"#9225", kPathToggle, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeTyped(85, m_direction.GetCommonPointType(false), kPathCurveType, StringTable::Text(6121), {}));
    for (const Prop& row : props)
        if (row.id >= 75 && row.id <= 77)
            rows.Set(row);
    props = rows;
}

// Rows 81 to 85 handled here belong to the direction curve, and other ids go to Region. Leaving
// the switch by break marks the path as changed; returning early avoids a rebuild when the types
// stayed the same.
void Path::SetProperty(int id, const std::wstring& value)
{
    switch (id) {
    case 81: UseDir = LeadingInt(value) > 0; break;
    case 82: {
        const bool closed = LeadingInt(value) > 0;
        // Holes are removed before the outer curve is opened; closing leaves them alone.
        if (!closed)
            m_direction.RemoveHoles();
        if (!m_direction.curves.empty() && m_direction.curves[0])
            m_direction.curves[0]->SetClosed(closed, false);
        break;
    }
    case 83: DirWidth = BoundedDirWidth(value, DirWidth); break;
    case 85: {
        // The shape reports every point set outside point editing: compare the types instead.
        std::wstring text;
        std::vector<PointTypeRecord> records;
        m_direction.GetCurveTypeProperty(false, text, records);
        // A copy is kept because records is cleared and refilled after the change to compare the
        // two states.
        const std::vector<PointTypeRecord> old = records;
        if (!m_direction.SetCurveTypeProperty(value, nullptr, false))
            return;
        records.clear();
        m_direction.GetCurveTypeProperty(false, text, records);
        if (SameTypes(old, records))
            return;
        break;
    }
    default: Region::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

void Path::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 81: value = Flag(UseDir); return;
    case 82: value = Flag(DirectionClosed()); return;
    case 83: {
        wchar_t buffer[64];
        // Six decimals, so 36 reads as "36.000000", which SetProperty can take back unchanged.
        std::swprintf(buffer, 64, L"%f", double(DirWidth));
        value = buffer;
        return;
    }
    case 85: {
        std::vector<PointTypeRecord> records;
        m_direction.GetCurveTypeProperty(false, value, records);
        return;
    }
    default: Region::GetProperty(id, value); return;
    }
}

// ---- Design file ----

void Path::Save(PersistStream& stream)
{
    // The region's values come first and the direction curve last; Load reads them in the same
    // order, so a change here needs the same change there.
    Region::Save(stream);
    stream.WriteInt(L"PathVersion", kPathVersion);
    stream.WriteInt(L"UseDir", UseDir ? 1 : 0);
    stream.WriteValue(L"DirWidth", FloatToText(DirWidth, 0));
    m_direction.Save(stream);
}

void Path::Load(PersistStream& stream)
{
    Region::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"PathVersion", version);
    int32_t flag = 0;
    // A design without this value loads with the custom direction off, although a newly made path
    // has it on.
    UseDir = stream.ReadInt(L"UseDir", flag) && flag > 0;
    std::wstring text;
    // A missing width becomes 0, for which PrepareDirectionBand gives no band. A stored width that
    // is not finite becomes 36 instead.
    DirWidth = stream.ReadValue(L"DirWidth", text) ? BoundedDirWidth(text, 36.0f) : 0.0f;
    m_direction.Load(stream);
    MarkChanged(1);
}

// ---- Making ----

void Path::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    // With defaults the width starts again at 36; without them, as when TakeShape calls, the
    // current width stays.
    if (defaults)
        DirWidth = 36.0f;
    // Works on a copy so that the source shape keeps its transform. Baking comes before the
    // rebuild, so the box taken for the direction line already includes that transform.
    Shape copy;
    copy.CopyFrom(shape, 0);
    copy.BakeTransform();
    copy.Rebuild(0, 0.0f);
    ResetDirectionLine(copy.poly.GetBounds());
    Region::InitFromShape(copy, sourceClassId, defaults);
}

void Path::ResetDirectionLine(const Box3& box)
{
    // A box from x 0 to 120 and z 0 to 60 gives a line from (0, 0, 30) to (120, 0, 30).
    const float z = (box.minZ + box.maxZ) / 2.0f;
    m_direction.SetFromPoints(kIdentityMatrix, {{box.minX, 0.0f, z}, {box.maxX, 0.0f, z}},
                              {CurvePoint::Spline, CurvePoint::Spline}, false);
}

// ---- Rebuild ----

void Path::Rebuild()
{
    Region::Rebuild();
    // Any of the low 16 change bits asks for new band meshes; without them the present ones may
    // just be draped again.
    bool force = (GetChangeMask() & 0xFFFF) != 0;
    if (m_direction.CountPoints() == 0) {
        ResetDirectionLine(bounds);
        // The curve was just replaced, so meshes made from an earlier one must not be reused.
        force = true;
    }
    BuildDirectionSurface(force);
}

bool Path::PrepareDirectionBand(std::vector<Vec3>& lineA, std::vector<Vec3>& lineB, std::vector<uint8_t>& corners,
                                bool& closed)
{
    lineA.clear();
    lineB.clear();
    corners.clear();
    closed = DirectionClosed();
    // Samples the curve for the band; BuildDirectionSurface rebuilds it again afterwards for
    // display on the ground.
    m_direction.Rebuild(0, 0.0f);
    const Poly& sampled = m_direction.poly;
    // The heights are dropped on a copy, leaving the sampled curve as it is. The band is worked
    // out flat and draped later.
    std::vector<Vec3> centre = sampled.points;
    for (Vec3& p : centre)
        p.y = 0.0f;
    std::vector<uint8_t> centreCorners = GetCornerFlags(sampled.records);
    // The builder gets one flag for each centre point; points without a flag count as no corner.
    centreCorners.resize(centre.size(), 0);
    // Written as a negated comparison so that a NaN width is refused too, as are zero and negative
    // ones.
    if (centre.size() < 2 || !(DirWidth > 0.0f) || !std::isfinite(DirWidth))
        return false;
    // The builder only prepares the two sides; it makes no mesh with edge type None.
    SlabBuilder builder;
    std::vector<ModelMesh*> none;
    const float white[4] = {1, 1, 1, 1};
    const Material material(white, nullptr, 0, -1, false);
    // Half the width goes to either side of the centre line: a width of 48 gives 24 and 24.
    builder.Build(none, material, DirWidth / 2.0f, DirWidth / 2.0f, 0.0f, centre, closed,
                  std::vector<uint8_t>(centre.size(), 0), 0, nullptr, 1.0f, false, nullptr, 0.0f, centreCorners,
                  true, nullptr, false, false, false);
    for (ModelMesh* m : none)
        DeleteModelMesh(m);
    lineA = builder.outline;
    lineB = builder.offsetOutline;
    corners = builder.cornerFlags;
    // The loft joins point i of one edge to point i of the other, so edges of unequal length are
    // useless.
    if (lineA.size() < 2 || lineA.size() != lineB.size())
        return false;
    corners.resize(lineA.size(), 0);
    // Both edges and the flags go through one call, because thinning one alone would break the
    // pairing.
    SimplifyPolylineTo(lineA, lineB, closed, nullptr, 0.001f, kNone, &corners);
    PolyOffset offset(32.0);
    // Offsetting lineA by itself can change its number of points, so the pairing is tested once
    // more below and a mismatch gives no band.
    offset.Compute(lineA, -DirWidth / 2.0f, closed);
    offset.GetResult(lineA);
    return lineA.size() >= 2 && lineA.size() == lineB.size();
}

void Path::LoftDirectionBand(const std::vector<Vec3>& lineA, const std::vector<Vec3>& lineB,
                             const std::vector<uint8_t>& corners, bool closed, std::vector<ModelMesh*>& out)
{
    if (lineA.size() < 2 || lineA.size() != lineB.size())
        return;
    // The surface's own look: its pictures and shading values, not only its picture.
    const float white[4] = {1, 1, 1, 1};
    Material material(white, nullptr, 0, -1, false);
    material.SetTexture(surfaceMaterial.material3D, 0);
    Mesh band(true);
    LoftSection section;
    // The section holds plain pointers, so band and material must outlive the Build call.
    section.mesh = &band;
    section.material = &material;
    section.first = 0;
    section.last = 1;
    // The same 36 unit repeat as in the profile, where a band 48 wide spans one and a third
    // repeats.
    section.texScale = 1.0f / 36.0f;
    section.texMode = 2;
    // A flat line of the band's width, 36 inches a repeat across it.
    const std::vector<MeshVertex> profile{{{-DirWidth, 0, 0}, {0, 1, 0}, 0, 0},
                                          {{0, 0, 0}, {0, 1, 0}, 0, DirWidth / 36.0f}};
    std::vector<uint8_t> flags = corners;
    flags.resize(lineA.size(), 0);
    Lofter lofter;
    lofter.Build({section}, profile, lineA, lineB, flags, closed, 0.0f, nullptr);
    // The loft lays the distance along the rails in u and keeps the profile's value in v; the
    // band's picture runs as the wall top's does, u across and v along.
    for (MeshVertex& v : band.Vertices())
        std::swap(v.u, v.v);
    // Clipping uses the region's outline, so paving does not run past the path's edge however long
    // the curve is.
    const std::vector<const OutlineBsp*> outlines{GetOutlineBsp()};
    Mesh cut(true);
    band.ClipToOutlines(cut, &outlines, -1);
    // Fewer than three indices make no triangle: the band missed the outline and out stays as it
    // was.
    if (cut.indices.size() < 3)
        return;
    cut.Finish(out, material, false, true);
}

// The outlines are remade on each call with the direction on, the meshes only when needed. They
// stay untouched while editing, are draped again when nothing forced a change, and are lofted anew
// otherwise. With UseDir off, both are dropped.
void Path::BuildDirectionSurface(bool force)
{
    directionOutlines.clear();
    if (!UseDir) {
        FreeStripMeshes();
        return;
    }
    // Repeats the check in Rebuild for callers that come here directly.
    if (m_direction.CountPoints() == 0) {
        ResetDirectionLine(bounds);
        force = true;
    }
    std::vector<Vec3> lineA, lineB;
    std::vector<uint8_t> corners;
    bool closed = false;
    const bool band = PrepareDirectionBand(lineA, lineB, corners, closed);
    if (band) {
        // Turns a list of points into a closed outline with straight sides.
        auto addOutline = [&](const std::vector<Vec3>& points) {
            auto poly = std::make_unique<Poly>();
            Curve curve;
            const std::vector<int> types(points.size(), CurvePoint::Line);
            curve.SetPoints(points, types.data(), true);
            curve.Sample(poly->points, false, &poly->records);
            directionOutlines.push_back(std::move(poly));
        };
        // A closed band is a ring with an outer and an inner edge, so it needs two outlines; an
        // open one needs a single outline round both edges.
        if (closed) {
            if (lineA.size() >= 2 && !(NormalY(lineA) > 0.0f)) {
                std::swap(lineA, lineB);
                ReversePoints(lineA);
                ReversePoints(lineB);
            }
            addOutline(lineB);
            addOutline(lineA);
        } else {
            // Goes out along lineA and back along lineB: a0 a1 a2 and b0 b1 b2 give a0 a1 a2 b2 b1
            // b0. Being a copy, it can be reversed without disturbing the edges the loft needs.
            std::vector<Vec3> ring = lineA;
            ring.insert(ring.end(), lineB.rbegin(), lineB.rend());
            if (ring.size() > 1 && !(NormalY(ring) > 0.0f))
                ReversePoints(ring);
            addOutline(ring);
        }
    }
    // The plan display of the curve lies on the ground.
    m_direction.Rebuild(kDirectionOnGround, 0.0f);
    // During editing only the outlines and the plan curve follow; the meshes wait for a rebuild
    // after it ends.
    if (IsEditing())
        return;
    // When draping the old meshes again fails, control falls through and they are made anew.
    if (!force && !stripMeshes.empty() && RedrapeBorderMeshes(stripMeshes))
        return;
    FreeStripMeshes();
    if (!band)
        return;
    std::vector<ModelMesh*> meshes;
    LoftDirectionBand(lineA, lineB, corners, closed, meshes);
    // The plan fill is taken from the flat meshes, before they are draped.
    m_stripPlanFill = BuildPlanUnionGeom(meshes);
    DrapeBorderMeshes(meshes, stripMeshes);
}

// ---- Drawing ----

void Path::Draw()
{
    Region::Draw();
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // Views of a kind other than 0 draw the draped paving. Kind 0 shows the direction band's
    // outlines and curve, and only while the path is highlighted in mode 4.
    if (context->viewKind != 0) {
        for (const BorderTileMeshes& entry : stripMeshes)
            for (const ModelMesh* mesh : entry.meshes)
                if (mesh)
                    mesh->Draw(this, nullptr, nullptr, kIdentityMatrix, 0.0f);
        return;
    }
    if (!IsPlanHighlighted() || editMode != 4)
        return;
    for (const auto& outline : directionOutlines)
        outline->DrawPlanEdges(HasState(0x40) ? 1 : 0, 0xFFFFFFFF, 0.0f);
    m_direction.poly.DrawPlanEdges(HasState(0x40) ? 1 : 0, 0xFFFFFFFF, 0.0f);
    if (!IsSelected())
        return;
    const bool editPoints = TheDesignHost().EditPointsMode();
    if (editPoints)
        m_direction.DrawControlPoints();
    // Dimensions appear with AutoDim on, either in point editing or while direction points are
    // selected.
    if (DesignSettings().AutoDim && (editPoints || !m_direction.selection.empty()))
        m_direction.DrawPlanOutline();
}

// ---- Shape editing: the outline in slot 0, the direction curve in slot 1 ----

Shape* Path::GetShape() const { return editMode == 4 ? &m_direction : &m_shape; }

// Any slot other than the direction curve's falls back to the outline. Callers that must refuse
// foreign ids compare the slot themselves.
Shape& Path::ShapeOf(int id) const { return SubObjectId::Slot(id) == m_direction.slot ? m_direction : m_shape; }

std::unique_ptr<ShapeSubObjectInfo> Path::NewSubObjectInfo(int id) const { return ShapeOf(id).NewSubObjectInfo(id); }

void Path::ToggleSubObjectSelected(int id, bool on)
{
    m_shape.ToggleSelected(id, on);
    m_direction.ToggleSelected(id, on);
}

bool Path::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    if (!ShapeOf(record.id).SetSubObjectInfo(record))
        return false;
    MarkChanged(1);
    return true;
}

Vec3 Path::GetSubObjectPosition(int id) const
{
    Vec3 position{0, 0, 0};
    ShapeOf(id).GetSubObjectPosition(position, id);
    return position;
}

bool Path::IsSubObjectSelected(int id) const
{
    const Shape& shape = ShapeOf(id);
    // Needed because ShapeOf answers with the outline for an unknown slot.
    if (SubObjectId::Slot(id) != shape.slot)
        return false;
    // The binary search relies on the selection staying sorted.
    return std::binary_search(shape.selection.begin(), shape.selection.end(), SubObjectId::PointOnly(id));
}

int Path::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    const int start = ShapeOf(edgeId).InsertPoint(position, edgeId, record);
    MarkChanged(1);
    return start;
}

void Path::UndoInsertShapePoint(const PointInsertRecord& record)
{
    // A record without an id has no insertion to take back, so the path is not marked as changed.
    if (record.id == SubObjectId::kNone)
        return;
    m_shape.UndoInsertPoint(record);
    m_direction.UndoInsertPoint(record);
    MarkChanged(1);
}

void Path::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    // Points of both shapes go into one list of records, which ReinsertShapePoints later offers to
    // both.
    DeletePointsOfTwoShapes(m_shape, m_direction, std::vector<int32_t>(ids.begin(), ids.end()), records);
    MarkChanged(1);
}

void Path::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    m_shape.ReinsertPoints(records);
    m_direction.ReinsertPoints(records);
    MarkChanged(1);
}

void Path::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                         bool rotateHandles)
{
    ShapeOf(original.id).MoveSubObject(matrix, original, out, rotateHandles);
    MarkChanged(1);
}

void Path::SetTransform(const Mat4& matrix)
{
    // Both shapes get the same matrix; setting one alone would shift the paving direction against
    // the outline.
    m_shape.transform = matrix;
    m_direction.transform = matrix;
    MarkChanged(1);
}

void Path::TransformShape(const Mat4& matrix)
{
    m_direction.Transform(matrix);
    m_shape.Transform(matrix);
    MarkChanged(1);
}

Rect2 Path::GetSubObjectScreenRect(const RenderContext& view, int id) const
{
    const int slot = SubObjectId::Slot(id);
    // Without this test an unknown slot would be answered with a rectangle from the outline.
    if (slot != m_shape.slot && slot != m_direction.slot)
        return kEmptyRect2;
    return ShapePointScreenRect(ShapeOf(id), view, id);
}
