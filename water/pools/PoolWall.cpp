/*
 * Builds a pool wall along an editable outline and keeps its materials, sizes and coping in line
 * with property rows, defaults and the stream. Wall height, corner type and the coping flag are
 * held per control point in the outline's data channels, not as members. Rebuild samples the
 * outline, finds the ground below it, and has BuildMesh pass points and flags to WallBuilder. The
 * meshes carry a kind number, by which drawing, re-texturing and the material list tell coping,
 * tile and face apart. Drawing and the face area both rely on the heights the last Rebuild left
 * behind.
 */
#include "water/pools/PoolWall.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/regions/WallBuilder.h"
#include "hardscape/walls/WallModelView.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/MaterialAreas.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "terrain/Terrain.h"
#include "ui/PropDlg.h"
#include "water/pools/PoolWallPropDlg.h"
#include "water/pools/PoolValueText.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum PoolWallRowType {
    kWallTitle = 0, kWallGroup = 1, kWallStatic = 2, kWallToggle = 11, kWallList = 13, kWallPointType = 23,
    kWallDivider = 24, kWallShapeOptions = 25, kWallCornerType = 30
};
constexpr int kWallLengthUnits = 1;

constexpr const wchar_t* kWallFaceTexture = L"data\\retwall\\Stone494.jpg";
constexpr const wchar_t* kWallCopingTexture = L"data\\retwall\\stone505.jpg";
constexpr const wchar_t* kWallTileTexture = L"data\\region\\paver139.jpg";
constexpr const wchar_t* kWallFaceFolders =
    L"#material,data\\pool\\finish\\,data\\pool\\tile\\,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kWallCopingFolders =
    L"#material,data\\pool\\tile\\,data\\pool\\coping\\,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kWallTileFolders = L"#material,data\\pool\\tile\\";

void WallSetUpMaterial(ObjectMaterial& m, int base, const wchar_t* texture, const wchar_t* folders, int labelId,
                       int titleId, int flags)
{
    m.baseId = base;
    m.classId = PoolWall::kClassId;
    m.folderList = folders;
    m.label = PoolStringText(labelId);
    m.browserTitle = PoolStringText(titleId);
    m.materialKind = 2;
    m.RowFlags = flags;
    m.texture = texture;
    // Runs last, once the texture and the ids it may work from are in place.
    m.UpdateUVTransform();
}

Prop WallGroupRow(int id, int textId, const wchar_t* open)
{
    return PoolWall::GroupRow(PoolWall::kClassName, id, textId, open);
}

// The control point a sampled vertex's span starts at: by id, else by index.
const CurvePoint* WallSourcePoint(const Curve* curve, int32_t source)
{
    // A vertex without a source gives null, which BuildMesh reads as a span with no coping.
    if (!curve || source < 0)
        return nullptr;
    // Ids go first: a source of 2 finds the point whose id is 2 wherever it stands in the list,
    // and means points[2] only when no point has that id.
    for (const CurvePoint& p : curve->points)
        if (p.id == source)
            return &p;
    return size_t(source) < curve->points.size() ? &curve->points[size_t(source)] : nullptr;
}

} // namespace

// ---- Class table ----

PropList& PoolWall::DefaultProps() { return ClassDefaults<PoolWall>(); }

void PoolWall::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!BeginDefaults(table, 6520))
        return;
    // Object's own table has to be filled first, because the loop below copies its rows. Its title
    // row is left out of the copy.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kWallTitle)
            table.Set(row);
    table.Set(WallGroupRow(12, 6552, L"1"));
    ObjectMaterial::AddMaterialRow(kFaceBase, kWallFaceTexture, kWallFaceFolders, PoolStringText(6421), PoolStringText(5347),
                                   table, kClassId, 2);
    table.Set(WallGroupRow(22, 6229, L"1"));
    table.Set(ElevationRow(24, 0));
    table.Set(Prop::MakeFloat(25, kWallLengthUnits, 9, 0, 1, 36, PoolStringText(6425), 1, 36));
    table.Set(Prop(27, PoolStringText(6286), kWallToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(28, {}, kWallShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(29, L"1", kWallPointType, PoolStringText(6121), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(31, kWallLengthUnits, 36, 0, 1, 480, PoolStringText(6303), 1, 240));
    table.Set(WallGroupRow(32, 6282, L"0"));
    ViewMaterial::AddDefaultProps(kCopingBase, kWallCopingTexture, kWallCopingFolders, PoolStringText(6321),
                                  PoolStringText(5345), table, kClassId, nullptr, nullptr, 120);
    table.Set(Prop(55, {}, kWallDivider, {}, {}, {}, 0, 0));
    table.Set(Prop(56, L"2", kWallList, PoolStringText(6504) + L"," + PoolStringText(9233), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(57, kWallLengthUnits, 3, 1, 0.5f, 8, PoolStringText(6303), 0.5f, 8));
    table.Set(Prop::MakeFloat(58, kWallLengthUnits, 2, 1, 0, 8, PoolStringText(9234), 0, 8));
    table.Set(WallGroupRow(60, 6279, L"0"));
    table.Set(Prop(61, L"1", 12, PoolStringText(6512), {}, L"0", 0, 0));
    ObjectMaterial::AddMaterialRow(kTileBase, kWallTileTexture, kWallTileFolders, PoolStringText(6321), PoolStringText(5346),
                                   table, kClassId, 2);
    table.Set(Prop(71, {}, kWallDivider, {}, {}, {}, 0, 0));
    table.Set(Prop(72, L"0", 12, PoolStringText(9330), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(73, kWallLengthUnits, 8, 0, 2, 12, PoolStringText(6287), 2, 12));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

PoolWall::PoolWall(const ObjectHandle& handle) : PoolOutlineObject(handle, 3.0f, 2.0f)
{
    WallSetUpMaterial(faceMaterial, kFaceBase, kWallFaceTexture, kWallFaceFolders, 6421, 5347, 3);
    copingMaterial.SetBaseId(kCopingBase);
    // The 3D and the plan side of the coping start from the same texture, folders and labels.
    for (ObjectMaterial* m : {&copingMaterial.material3D, &copingMaterial.planMaterial}) {
        m->texture = kWallCopingTexture;
        m->folderList = kWallCopingFolders;
        m->label = PoolStringText(6321);
        m->browserTitle = PoolStringText(5345);
        m->classId = kClassId;
        m->UpdateUVTransform();
    }
    copingMaterial.GetPlanTexture();
    WallSetUpMaterial(tileMaterial, kTileBase, kWallTileTexture, kWallTileFolders, 6321, 5346, 3);
    SetUpOutline();
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"PoolWall")));
    SetStateBits(0x804006, true);
}

PoolWall::~PoolWall() = default;

// Sets what the rest of the class relies on: no holes, and heights in kHeightChannel with limits
// of 1 and 480, the same span as row 31. InitFromDrawing, AssignShape and Load call it again right
// after filling the outline, so a replaced outline gets the same settings. A new way of replacing
// the outline needs the same call.
void PoolWall::SetUpOutline()
{
    m_outline.RemoveHoles();
    m_outline.heightChannel = kHeightChannel;
    m_outline.heightsDown = false;
    m_outline.minHeight = 1.0f;
    m_outline.maxHeight = 480.0f;
    m_outline.edgeData = true;
    m_outline.autoOrient = true;
}

// Fills the members from a defaults table. The wall height comes back through the parameter
// because it belongs to the control points; the caller has to write it into kHeightChannel, or it
// is lost.
void PoolWall::TakeDefaults(const PropList& table, float& height)
{
    faceMaterial.ApplyProps(table);
    tileMaterial.ApplyProps(table);
    copingMaterial.ApplyProps(table);
    Elevation = DefaultNumber(table, 24);
    Width = DefaultNumber(table, 25);
    height = DefaultNumber(table, 31);
    CopingType = DefaultInteger(table, 56);
    TakeCopingDefaults(kCopingRows, table);
    SwitchSides = DefaultInteger(table, 26) > 0;
}

void PoolWall::InitFromDrawing(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    // Makes sure the class table has its rows before TakeDefaults reads them.
    InitDefaultProps();
    float height = 0.0f;
    TakeDefaults(DefaultProps(), height);
    m_outline.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    SetUpOutline();
    for (Curve* curve : m_outline.curves)
        if (curve)
            for (CurvePoint& p : curve->points) {
                // A value above zero in channel 0 gives the span that starts at this point its
                // coping. The points exist only after SetFromPoints, so the channels are filled
                // here and not earlier.
                p.data[0] = 1.0f;
                p.data[kHeightChannel] = height;
                p.data[kCornerChannel] = 1.0f;
            }
    MarkChanged(1);
}

void PoolWall::AssignShape(const Shape& shape, int sourceClassId, const PropList* table)
{
    m_outline.CopyFrom(shape, m_outline.slot);
    SetUpOutline();
    // The channels of another class's shape need not mean what they mean here, so they are set to
    // a wall 36 high, with coping and corner type 1. A shape from another wall keeps its own
    // values point by point.
    if (sourceClassId != kClassId) {
        m_outline.SetPointData(kHeightChannel, 36.0f, true, false);
        m_outline.SetPointData(0, 1.0f, true, false);
        m_outline.SetPointData(kCornerChannel, 1.0f, true, false);
    }
    // A given table has the last word on height: it overwrites the height of every point, even for
    // a shape copied from another wall.
    if (table) {
        float height = 0.0f;
        TakeDefaults(*table, height);
        m_outline.SetPointData(kHeightChannel, height, true, false);
    }
    MarkChanged(1);
}

// ---- Properties ----

void PoolWall::ListProperties(PropList& rows) const
{
    BeginRows(rows, 6520);
    rows.Set(WallGroupRow(12, 6552, L"1"));
    faceMaterial.GetProps(rows);
    rows.Set(WallGroupRow(22, 6229, L"1"));
    rows.Set(ElevationRow(24, Elevation));
    rows.Set(Prop::MakeFloat(25, kWallLengthUnits, Width, 0, 1, 36, PoolStringText(6425), 1, 36));
    // The first curve alone decides whether the wall counts as closed, here as in GetProperty,
    // BuildMesh and TransformShape.
    const bool closed = !m_outline.curves.empty() && m_outline.curves[0] && m_outline.curves[0]->closed;
    rows.Set(Prop::MakeChoice(23, closed ? 1 : 0, PoolStringText(6265)));
    rows.Set(Prop::MakeChoice(26, SwitchSides ? 1 : 0, PoolStringText(6395)));
    rows.Set(Prop(27, PoolStringText(6286), kWallToggle, {}, {}, {}, 0, 0));
    rows.Set(Prop(28, {}, kWallShapeOptions, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeTyped(29, m_outline.GetCommonPointType(false), kWallPointType, PoolStringText(6121), L"1"));
    const float corner = m_outline.GetCommonPointData(kCornerChannel, false);
    // Corner types are small numbers, so a common value of 1e6 or more, or one that is not a
    // number, is listed as 9999999. The test also keeps the conversion to int within range.
    rows.Set(Prop::MakeTyped(30, std::fabs(corner) < 1e6f ? int(corner) : 9999999, kWallCornerType,
                             PoolStringText(9311), {}));
    rows.Set(Prop::MakeFloat(31, kWallLengthUnits, m_outline.GetCommonPointData(kHeightChannel, false), 0, 1, 480,
                             PoolStringText(6303), 1, 240));
    rows.Set(WallGroupRow(32, 6282, L"0"));
    copingMaterial.GetProps(rows);
    rows.Set(Prop(55, {}, kWallDivider, {}, {}, {}, 0, 0));
    rows.Set(CopingTypeRow(56, CopingType, 8408));
    ListCopingRows(rows, kCopingRows, tileMaterial);
    rows.Set(Prop(75, FormatValue(kValueLength, m_outline.poly.GetLength(), 0), kWallStatic, PoolStringText(6310), {}, {},
                  0, 0));
}

void PoolWall::SetProperty(int id, const std::wstring& value)
{
    if (SetMaterialProp(id, value, copingMaterial, faceMaterial, tileMaterial)) {
        // A material change re-textures the meshes already built. With CopingType 3 the coping
        // wears the face material, and this choice has to match the one BuildMesh gives
        // WallBuilder, or the coping would change its look at the next rebuild.
        RetextureMeshes(false, 1,
                        {{kCopingKind, CopingType == 3 ? &faceMaterial : &copingMaterial.material3D},
                         {kTileKind, &tileMaterial},
                         {kFaceKind, &faceMaterial}});
        MarkChanged(1);
        return;
    }
    if (SetCopingRow(kCopingRows, id, value))
        return;
    switch (id) {
    case 23: {
        const int v = PoolInteger(value);
        // Holes are removed before the curve is opened, since an open line has no inside to hold
        // them. Text without a number reads as 0 and so opens the wall.
        if (v < 1)
            m_outline.RemoveHoles();
        if (!m_outline.curves.empty() && m_outline.curves[0])
            m_outline.curves[0]->SetClosed(v > 0, true);
        break;
    }
    case 25: PoolTakeNumber(value, Width); break;
    case 26: SwitchSides = PoolInteger(value) > 0; break;
    case 29:
        if (!m_outline.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 30:
    case 31: {
        const int channel = id == 30 ? kCornerChannel : kHeightChannel;
        const float v = std::wcstof(value.c_str(), nullptr);
        // With all points at 36, entering 36 returns without marking a change. With points at 36
        // and 48 the common value is kMixedData, so entering 36 goes through and levels them.
        const float before = m_outline.GetCommonPointData(channel, false);
        // A height that is not finite would raise the wall to nowhere: it is not taken.
        if (!std::isfinite(v) || (before != Shape::kMixedData && before == v))
            return;
        m_outline.SetDataProperty(channel, value, nullptr, false);
        break;
    }
    case 56: CopingType = PoolInteger(value); break;
    // An id that is not handled here leaves without MarkChanged, so it causes no rebuild.
    default: return;
    }
    MarkChanged(1);
}

void PoolWall::GetProperty(int id, std::wstring& value) const
{
    // Material and coping rows are answered first. An id that nothing below knows leaves value as
    // the caller passed it.
    if (GetMaterialProp(id, value, copingMaterial, faceMaterial, tileMaterial) || GetCopingRow(kCopingRows, id, value))
        return;
    switch (id) {
    case 23: value = FlagText(!m_outline.curves.empty() && m_outline.curves[0] && m_outline.curves[0]->closed); break;
    case 25: value = PoolFloatText(Width); break;
    case 26: value = FlagText(SwitchSides); break;
    case 29: {
        // The call wants a list for per-point records too, but only the text is passed back.
        std::vector<PointTypeRecord> records;
        m_outline.GetCurveTypeProperty(false, value, records);
        break;
    }
    case 30:
    case 31: {
        std::vector<float> records;
        m_outline.GetDataProperty(id == 30 ? kCornerChannel : kHeightChannel, false, value, records);
        break;
    }
    case 56: value = std::to_wstring(CopingType); break;
    default: break;
    }
}

// ---- Keys ----

void PoolWall::Save(PersistStream& stream)
{
    // Load reads the same keys in this order, with the outline between Width and SwitchSides. A
    // key that is added or moved here has to be added or moved there as well.
    Object::Save(stream);
    stream.WriteInt(L"PoolWallVersion", kVersion);
    faceMaterial.Save(stream);
    copingMaterial.Save(stream);
    tileMaterial.Save(stream);
    stream.WriteUnsigned(L"CopingType", uint32_t(CopingType));
    SaveFlag(stream, L"AddTile", AddTile);
    SaveNumber(stream, L"TileSize", TileSize);
    SaveNumber(stream, L"Elevation", Elevation);
    SaveNumber(stream, L"Width", Width);
    m_outline.Save(stream);
    SaveFlag(stream, L"SwitchSides", SwitchSides);
    SaveNumber(stream, L"CopingHeight", CopingHeight);
    SaveNumber(stream, L"CopingOverhang", CopingOverhang);
    SaveFlag(stream, L"SingleTile", SingleTile);
}

void PoolWall::Load(PersistStream& stream)
{
    Object::Load(stream);
    // The version is read and its value dropped, so no step below depends on it.
    stream.ReadValue(L"PoolWallVersion");
    faceMaterial.Load(stream);
    copingMaterial.Load(stream);
    tileMaterial.Load(stream);
    CopingType = int(LoadCopingType(stream));
    LoadFlag(stream, L"AddTile", AddTile, false, true);
    LoadNumber(stream, L"TileSize", TileSize, 0.0f);
    LoadNumber(stream, L"Elevation", Elevation, 0.0f);
    LoadNumber(stream, L"Width", Width, 0.0f, true);
    m_outline.Load(stream);
    // Settings come first, then the mending of point data below: a corner type that is not finite
    // becomes 1, and channels 2 and 3 become 0.
    SetUpOutline();
    // Heights that are not finite take the default wall height.
    for (Curve* curve : m_outline.curves)
        if (curve)
            for (CurvePoint& p : curve->points)
                for (int channel : {kHeightChannel, 2, 3, kCornerChannel})
                    if (!std::isfinite(p.data[channel]))
                        p.data[channel] = channel == kHeightChannel ? 36.0f : channel == kCornerChannel ? 1.0f : 0.0f;
    LoadFlag(stream, L"SwitchSides", SwitchSides, false);
    LoadNumber(stream, L"CopingHeight", CopingHeight, 0.0f);
    LoadNumber(stream, L"CopingOverhang", CopingOverhang, 0.0f);
    LoadFlag(stream, L"SingleTile", SingleTile, true);
    MarkChanged(1);
}

// ---- Rebuild ----

void PoolWall::UpdateBaseHeight()
{
    // An absolute elevation is measured from zero. Otherwise the wall stands on the lowest ground
    // under its outline: ground at 12, 5 and 9 gives a base of 5, and an Elevation of 2 then puts
    // the bottom at 7.
    if (IsAbsoluteElevation()) {
        baseHeight = 0.0f;
        return;
    }
    float lowest = kNone;
    // Without a terrain each point counts as standing on ground of height 0.
    for (const Vec3& p : m_outline.poly.points)
        lowest = std::min(lowest, Terrain::Current ? Terrain::Current->GetGridHeightAt(p) : 0.0f);
    // An outline without points leaves the start value kNone in place, which turns into 0 here, as
    // does an infinite height.
    baseHeight = lowest >= kNone || !std::isfinite(lowest) ? 0.0f : lowest;
}

void PoolWall::Rebuild()
{
    // UpdateBaseHeight reads the ground at the sampled points, so the outline has to be sampled
    // once with the old base before the new base can be known.
    m_outline.Rebuild(0, baseHeight + Elevation);
    const float before = baseHeight;
    UpdateBaseHeight();
    // Only a base that really moved needs a second sampling. If it goes from 0 to 5 with an
    // Elevation of 2, the first pass lies at 2 and this one at 7.
    if (std::fabs(baseHeight - before) >= 1e-5f)
        m_outline.Rebuild(0, baseHeight + Elevation);
    // During an edit the outline follows along, but the mesh and topHeight stay as the last full
    // rebuild left them.
    if (IsEditing())
        return;
    BuildMesh();
    if (Model* model = GetModel()) {
        const Box3& b = model->GetBounds();
        topHeight = Box3IsEmpty(b) ? 0.0f : b.maxY;
    }
}

void PoolWall::BuildMesh()
{
    // A copy, because SwitchSides may reverse the points below and the outline has to keep its own
    // order.
    std::vector<Vec3> points = m_outline.poly.points;
    const std::vector<PolyVertexInfo>& records = m_outline.poly.records;
    const Curve* curve = m_outline.curves.empty() ? nullptr : m_outline.curves[0];
    const size_t n = points.size();
    // Corner flags are used only when there is one record for each vertex; otherwise no vertex
    // counts as a corner.
    std::vector<uint8_t> corners = records.size() == n ? GetCornerFlags(records) : std::vector<uint8_t>(n, 0);
    corners.resize(n, 0);
    std::vector<uint8_t> coping(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const CurvePoint* p = i < records.size() ? WallSourcePoint(curve, records[i].source) : nullptr;
        if (corners[i]) {
            const float v = p ? p->data[kCornerChannel] : 0.0f;
            // The type is clamped to 0 to 3 and cut to a whole number, so 2.7 gives 2 and 9 gives
            // 3. A vertex already known as a corner must not fall back to 0, which means no
            // corner, so 0 becomes 1 on the next line.
            const int t = std::isfinite(v) ? int(std::clamp(v, 0.0f, 3.0f)) : 0;
            corners[i] = uint8_t(t == 0 ? 1 : t);
        }
        // A flag that is not a number compares false and gives no coping.
        coping[i] = p && p->data[0] > 0.0f ? 1 : 0;
    }
    // Reversing the direction puts the body on the other side of the line. A corner flag belongs
    // to its point and just follows it, but a coping flag belongs to the span after its point. For
    // points A B C D with flags a b c d, the reversed order D C B A has flags d c b a; the
    // rotation makes them c b a d, so the span from D to C has c again, as it had from C to D.
    if (SwitchSides && n > 0) {
        std::reverse(points.begin(), points.end());
        std::reverse(corners.begin(), corners.end());
        std::reverse(coping.begin(), coping.end());
        std::rotate(coping.begin(), coping.begin() + 1, coping.end());
    }
    Model* model = GetModel();
    if (!model)
        return;
    // The old parts go before the point count is tested, so an outline cut down to fewer than two
    // points leaves an empty model and not its former wall.
    model->ResetParts();
    if (n < 2)
        return;
    const float bottom = baseHeight + Elevation;
    const bool closed = curve && curve->closed;
    std::vector<ModelMesh*> meshes;
    {
        // The third material is the coping's: type 3 takes the face material, the same choice
        // SetProperty makes when it re-textures.
        WallBuilder builder(faceMaterial, tileMaterial, CopingType == 3 ? faceMaterial : copingMaterial.material3D);
        // The meshes say by their kind which member they belong to: the re-materialing, the plan
        // and the material list select them so.
        builder.capMaterial.type = kCopingKind;
        builder.bandMaterial.type = kTileKind;
        builder.bodyMaterial.type = kFaceKind;
        // Drawn with the default mesh shader, as the decking's and the pool's meshes are.
        for (Material* m : {&builder.capMaterial, &builder.bandMaterial, &builder.bodyMaterial})
            m->SetShader(-1);
        // Both mesh lists are the same vector, so whatever the builder makes is attached together
        // below. A CopingType outside 0 to 4 is built as 0, while the member keeps its value.
        builder.Build(Width, TileSize, meshes, meshes, AddTile, CopingType >= 0 && CopingType <= 4 ? CopingType : 0,
                      points, coping, CopingHeight, CopingOverhang, nullptr, bottom, Elevation > 0.1f, closed,
                      corners, SingleTile);
    }
    model->Root()->AddMeshes(meshes);
    model->MarkChanged();
}

// ---- Object ----

std::unique_ptr<PropDlg> PoolWall::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PoolWallPropDlg>(selection);
}

Rect2 PoolWall::GetViewRect() const { return WallModelViewRect(GetModel()); }

std::wstring PoolWall::GetDescription(int& nameId) const
{
    nameId = 6520;
    return faceMaterial.texture;
}

Box3 PoolWall::GetBounds3D() const
{
    Model* model = GetModel();
    return model ? model->GetBounds() : kEmptyBox3;
}

Vec3 PoolWall::GetMovePivot() const
{
    return PivotIn(GetBounds3D());
}

void PoolWall::TransformShape(const Mat4& matrix)
{
    // An open line is not reversed by a mirror: the side flag keeps the body on the mirrored side.
    const bool open = m_outline.curves.empty() || !m_outline.curves[0] || !m_outline.curves[0]->closed;
    // The determinant of the matrix's 3 by 3 part tells a mirror from a turn. Negating one axis
    // gives -1 and flips the side; negating two gives +1, which is only a rotation and leaves it
    // alone.
    const float det = matrix.m[0] * (matrix.m[5] * matrix.m[10] - matrix.m[6] * matrix.m[9]) -
                      matrix.m[1] * (matrix.m[4] * matrix.m[10] - matrix.m[6] * matrix.m[8]) +
                      matrix.m[2] * (matrix.m[4] * matrix.m[9] - matrix.m[5] * matrix.m[8]);
    if (open && det < 0.0f)
        SwitchSides = !SwitchSides;
    Object::TransformShape(matrix);
}

// ---- Drawing ----

void PoolWall::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetModel();
    // Views of a kind other than 0 draw the whole model as it is. The rest of the method is the
    // plan, which picks its meshes by kind.
    if (context->viewKind != 0) {
        if (model)
            model->Draw(this);
        return;
    }
    if (model && model->Root()) {
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, false, 1);
        // The distance from the eye down to the top of the wall, which Rebuild took from the
        // model's bounds.
        const float depth = context->eye.y - topHeight;
        const Box3 bounds = model->GetBounds();
        for (ModelMesh* mesh : meshes) {
            if (!mesh)
                continue;
            // Coping goes through its view material, which has a plan side of its own, and face
            // meshes are drawn directly. Tile meshes match neither branch and so do not appear in
            // plan.
            if (mesh->material.type == kCopingKind)
                QueueViewMaterialDraw(this, mesh, copingMaterial, bounds, depth, nullptr, nullptr);
            else if (mesh->material.type == kFaceKind)
                mesh->Draw(this, model, nullptr, kIdentityMatrix, depth);
        }
    }
    const float bottom = baseHeight + Elevation;
    // Reached without a model too, so the marks do not depend on a built mesh.
    DrawPlanMarks(&copingMaterial, &bottom);
}

// ---- Material list ----

float PoolWall::FaceArea() const
{
    const float bottom = baseHeight + Elevation;
    Scene* scene = TheDesignHost().OpenDesign();
    const std::vector<std::vector<Vec3>> parts = m_outline.poly.GetOutlineParts();
    double total = 0.0;
    for (const std::vector<Vec3>& line : parts) {
        // Samples are counted by plan length but walked by true length, so that a sloping line is
        // covered to its end. With a plan length of 100 and a true length of 110, sample 50 is
        // taken 55 along the line.
        const float plan = PolylineLengthXZ(line.data(), int(line.size()), false);
        const float length = PolylineLength(line.data(), int(line.size()), false);
        // One sample per inch of plan length, and never more than the reach of a design.
        if (!(plan > 1.0f) || plan > 1.0e6f)
            continue;
        // Shared by the walk calls along one line and started afresh for the next.
        PolylineWalkState walk{0, 0.0f};
        // Each sample stands for a strip one inch wide, so the summed heights are an area in
        // square inches. A plan length of 10 runs d from 0 to 8, which is nine strips.
        for (int d = 0; float(d) < plan - 1.0f; ++d) {
            Vec3 p{};
            PolylineWalk(line, float(d) / plan * length, p, walk, false);
            // Starting at the point's own height means that a ray that hits nothing, or a missing
            // scene, adds no area for this sample.
            float ground = p.y;
            if (scene) {
                PickQuery query;
                PickQuery::Init(query, p, {p.x, -3600.0f, p.z}, PickQuery::GroundAndDecks, nullptr, nullptr,
                                const_cast<PoolWall*>(this), 7);
                scene->PickRay(query);
                if (query.Hit)
                    ground = query.HitPoint.y;
            }
            // Only the exposed part counts, down to the ground or the wall's bottom, whichever is
            // higher. A point at 50 over ground at 14 with the bottom at 20 adds 30.
            if (p.y > ground && p.y > bottom)
                total += double(p.y - std::max(ground, bottom));
        }
    }
    return float(total);
}

void PoolWall::AddToMaterialList()
{
    DesignHost& design = TheDesignHost();
    MaterialAreaTable table;
    // Tile and coping areas are gathered from the meshes by kind. The face has no entry, because
    // its area comes from FaceArea, which leaves out what lies below ground.
    table.entries.push_back({kTileKind, 2, {}});
    table.entries.push_back({kCopingKind, 0, {}});
    if (Model* model = GetModel(); model && model->Root()) {
        // Stale matrices are brought up to date before the meshes are measured through them.
        if (model->flags & Model::MatricesStale)
            model->UpdateMatrices();
        model->Root()->AddToMaterialList(table, kIdentityMatrix);
    }
    for (const MaterialAreaTable::Entry& e : table.entries)
        for (const MaterialAreaTable::Row& row : e.rows)
            if (row.area != 0)
                design.AddMaterialListRow(6525, e.materialId == kCopingKind ? 5506 : 5507,
                                          GetTextureDisplayName(row.textureName), float(row.area), 9, 0);
    const std::wstring face = GetTextureDisplayName(faceMaterial.texture);
    const std::vector<Vec3>& points = m_outline.poly.points;
    // The closing edge counts only for a closed outline. An empty one gives 0 without calling the
    // measuring function.
    const float length = points.empty() ? 0.0f
                                        : PolylineLength(points.data(), int(points.size()), m_outline.poly.closed);
    design.AddMaterialListRow(6525, 6519, face, length, 1, 0);
    // The unit setting changes only the text id of this row; the area handed over is the same
    // either way.
    design.AddMaterialListRow(6525, DesignSettings().Metric ? 9812 : 9249, face, FaceArea(), 9, 0);
}
