/*
 * Keeps a retaining wall as a shape with heights per point, materials and dimensions, and turns it
 * into body, coping, accent bands and an optional cut in the terrain. UpdateOutline samples the
 * shape into FaceLine, CenterLine, CornerTypes and SampleInfo, paired by index, and has to run
 * before BuildMeshes and the cut read them. Without a cut Rebuild makes these lists; with one
 * PrepareTerrainEffect does, and leaves in CutCells the range that BuildTerrainOffsets and then
 * ApplyToTerrain work on. Dimensions such as Width are stored as given and clamped where they are
 * used.
 */
#include "hardscape/walls/RetWall.h"

#include "core/Angles.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/PolylineOffset.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/GroundProbes.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/regions/WallBuilder.h"
#include "hardscape/walls/RetWallPropDlg.h"
#include "hardscape/walls/WallModelView.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/PolyOffset.h"
#include "terrain/HeightEdit.h"
#include "terrain/HeightGridOps.h"
#include "terrain/Terrain.h"
#include "tools/SubMoveTool.h"
#include "water/features/PointTree2.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace retwallrows {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kDivider = 7, kToggle = 11, kCheckbox = 12,
               kList = 13, kCurveType = 23, kCornerType = 24, kShapeOptions = 25 };
constexpr int kLength = 1;
constexpr int kPlain = 0;
constexpr float kWallPi = 3.14159265358979f;

std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }

// Reads the number at the start of the text, so "12.5 in" gives 12.5 and text without a number
// gives 0. The conversion also accepts "inf" and "nan", which become 0 here.
float NumberOf(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

// Limited to what an int holds, because callers cast the result and long may be wider. Text
// without a number gives 0, which the flag rows read as off.
long IntegerOf(const std::wstring& text)
{
    return std::clamp(std::wcstol(text.c_str(), nullptr, 10), -2147483647L, 2147483647L);
}

std::wstring DecimalText(float v)
{
    // The largest float takes a sign, 39 digits, the point and six decimals, 47 characters in all,
    // so 64 are enough.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

std::wstring FloatKey(float v) { return FloatToText(v, 0); }

Prop Check(int id, bool on, int labelId)
{
    return Prop(id, on ? L"1" : L"0", kCheckbox, Words(labelId), {}, L"0", 0, 0);
}

Prop Group(int id, int labelId, bool open)
{
    return Prop(id, Words(labelId), kGroup, open ? L"1" : L"0", RetWall::kClassName, {}, 0, 0);
}

// The base id ties the material to its property rows. SetProperty offers an id to one material
// after another, so the id ranges of the materials must not overlap. The texture is set before the
// UV transform is updated.
void SetUp(ObjectMaterial& m, int base, int labelId, const wchar_t* folders, const wchar_t* texture, int kind,
           int rowFlags)
{
    m.baseId = base;
    m.classId = RetWall::kClassId;
    m.folderList = folders;
    m.label = Words(labelId);
    m.browserTitle = Words(5332);
    m.materialKind = kind;
    m.RowFlags = rowFlags;
    m.texture = texture;
    m.UpdateUVTransform();
}

// World z becomes y in plan; the two-dimensional code below keeps to this.
Vec2 Plan(const Vec3& p) { return {p.x, p.z}; }

Vec2 Turn(const Vec2& d, float s)
{
    // Turns by s radians from x towards y: {1, 0} turned by a quarter circle is {0, 1}.
    const float c = std::cos(s), n = std::sin(s);
    return {d.x * c - d.y * n, d.x * n + d.y * c};
}

// The terrain's height at a plan point, 0 outside the grid.
float GroundAt(float x, float z)
{
    const Terrain* terrain = Terrain::Current;
    if (!terrain)
        return 0.0f;
    const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
    const int c = int(gx), r = int(gz);
    // The sign is tested on the floats, because truncation turns -0.5 into cell 0.
    if (gx < 0 || gz < 0 || c >= terrain->CellsX() || r >= terrain->CellsZ())
        return 0.0f;
    return terrain->GetHeightInCell(c, r, gx, gz);
}

// Cells need not be square; margins counted in the larger side suffice in both directions.
float LargerCell() { return std::max(Terrain::CellWidth, Terrain::CellDepth); }

Scene* OpenScene() { return TheDesignHost().OpenDesign(); }

} // namespace retwallrows

using namespace retwallrows;

// ---- Class table ----

PropList& RetWall::DefaultProps()
{
    static PropList table;
    return table;
}

void RetWall::InitDefaultProps()
{
    // Filled once. Later calls keep the rows as they stand, with any values changed since.
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Words(6438), Words(6473)), kTitle, {}, {}, {}, 0, 0));
    table.Set(Group(34, 9238, false));
    ViewMaterial::AddDefaultProps(35, kCopingTexture, kCopingFolders, Words(6321), Words(5332), table, kClassId,
                                  nullptr, nullptr, 0x30);
    table.Set(Prop(57, {}, kDivider, {}, {}, {}, 0, 0));
    table.Set(Prop(58, L"1", kList, Words(6504) + L"," + Words(9233), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(59, kLength, 3, 1, 0.5f, 8, Words(6303)));
    table.Set(Prop::MakeFloat(60, kLength, 2, 1, 0, 8, Words(9234)));
    table.Set(Group(12, 6552, true));
    ObjectMaterial::AddMaterialRow(13, kWallTexture, kWallFolders, Words(6421), Words(5332), table, kClassId, 2);
    table.Set(Group(22, 6229, true));
    table.Set(Prop::MakeFloat(24, kLength, 0, 0, -3600, 3600, Words(6289), 0, 360));
    table.Set(Prop::MakeFloat(25, kLength, 12, 0, 6, 120, Words(6422), 6, 120));
    table.Set(Check(27, false, 6393));
    table.Set(Check(28, false, 6250));
    table.Set(Prop(29, Words(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(30, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(31, L"1", kCurveType, Words(6121), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(33, kLength, 27, 0, 1, 1200, Words(6420), 1, 600));
    table.Set(Group(75, 9931, false));
    table.Set(Check(76, false, 6276));
    table.Set(Check(77, false, 6355));
    table.Set(Prop::MakeFloat(78, kLength, 240, 0, 48, 36000, Words(9929), 48, 6000));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

RetWall::RetWall(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x4000 | 0x800000, true);
    static const std::wstring prefix = L"retwall";
    WallModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
    // Rows 13, 37, 46 and 64 are the first ids of the wall, coping, plan coping and accent
    // materials. The accent rows share one range, since the panel shows one of them at a time.
    SetUp(WallMaterial, 13, 6421, kWallFolders, kWallTexture, 2, 3);
    CopingMaterial.SetBaseId(35);
    SetUp(CopingMaterial.material3D, 37, 6321, kCopingFolders, kCopingTexture, 2, 3);
    SetUp(CopingMaterial.planMaterial, 46, 6321, kCopingFolders, kCopingTexture, 3, 1);
    CopingMaterial.HasTransparency = true;
    CopingMaterial.HasLineStyle = true;
    CopingMaterial.CustomView = false;
    for (AccentRow& row : AccentRows)
        SetUp(row.Material, 64, 6321, kWallFolders, kAccentTexture, 2, 3);
    // A new wall starts with its first accent row switched on.
    AccentRows[0].Enabled = true;
    m_shape.heightChannel = kHeightChannel;
    m_shape.heightsDown = false;
    m_shape.minHeight = kMinHeight;
    m_shape.maxHeight = kMaxHeight;
}

RetWall::~RetWall() = default;

Model* RetWall::GetWallModel() const { return static_cast<Model*>(WallModel.Get()); }

// The first curve decides; a shape without curves counts as open.
bool RetWall::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

float RetWall::BuildWidth() const
{
    // A width from a damaged design is built inside the row's range; no number at all, as new.
    return std::isfinite(Width) ? std::clamp(Width, 6.0f, 120.0f) : 12.0f;
}

float RetWall::PointHeight(float stored) const
{
    // A height that is no number becomes the lowest allowed one.
    return std::isfinite(stored) ? std::clamp(stored, kMinHeight, kMaxHeight) : kMinHeight;
}

void RetWall::TakeDefaultRows(const PropList& defaults)
{
    // A row missing from the table gives 0 or off. InitDefaultProps sets no row 26 or 79 itself,
    // so without them a wall starts with its sides unswitched and a CutTaper of 0.
    auto number = [&](int id) { return defaults.Find(id) ? NumberOf(defaults.ValueOf(id)) : 0.0f; };
    auto flag = [&](int id) { return defaults.Find(id) && IntegerOf(defaults.ValueOf(id)) > 0; };
    WallMaterial.ApplyProps(defaults);
    CopingMaterial.ApplyProps(defaults);
    Elevation = number(24);
    CopingType = defaults.Find(58) ? int(IntegerOf(defaults.ValueOf(58))) : 0;
    CutTerrain = flag(76);
    ReverseCutDir = flag(77);
    AutoWallHeight = flag(28);
    Stepped = flag(27);
    Width = number(25);
    SwitchSides = flag(26);
    CopingHeight = number(59);
    CopingOverhang = number(60);
    CutDist = number(78);
    CutTaper = number(79);
}

void RetWall::ApplyClassDefaults(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    InitDefaultProps();
    const PropList& defaults = DefaultProps();
    if (Scene* scene = OpenScene())
        UpdatePriority = scene->GetObjectList().NextTopologyPriority();
    // The points have to exist before the height and corner type are written, since both are
    // stored with each point.
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    TakeDefaultRows(defaults);
    const float height = defaults.Find(33) ? NumberOf(defaults.ValueOf(33)) : 0.0f;
    m_shape.SetPointData(kHeightChannel, height, true, false);
    m_shape.SetPointData(kCornerChannel, 1.0f, true, false);
    MarkChanged(1);
}

void RetWall::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    // The copy may have brought other height settings along, so the wall's own are put back.
    m_shape.heightChannel = kHeightChannel;
    m_shape.heightsDown = false;
    m_shape.minHeight = kMinHeight;
    m_shape.maxHeight = kMaxHeight;
    // Point data of another class is replaced by a height of 27 and corner type 1; a shape taken
    // from a retaining wall keeps its heights and corners.
    if (sourceClassId != kClassId) {
        m_shape.SetPointData(kHeightChannel, 27.0f, true, false);
        m_shape.SetPointData(kCornerChannel, 1.0f, true, false);
    }
    // Without defaults, as TakeShape calls it, the wall keeps its dimensions and its update
    // priority.
    if (defaults) {
        TakeDefaultRows(*defaults);
        if (Scene* scene = OpenScene())
            UpdatePriority = scene->GetObjectList().NextTopologyPriority();
    }
    MarkChanged(1);
}

void RetWall::TakeShape(const Shape& shape, int classId)
{
    InitFromShape(shape, classId, nullptr);
}

// ---- Properties ----

std::unique_ptr<PropDlg> RetWall::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RetWallPropDlg>(selection);
}

std::vector<std::wstring> RetWall::GetAccentRowChoices() const
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < kRowCount; ++i) {
        // Shown counting from 1, while CurAccentRow counts from 0. A row switched off gets an
        // extra word.
        std::wstring text = std::to_wstring(i + 1);
        if (!AccentRows[size_t(i)].Enabled)
            text += L" " + Words(7091);
        texts.push_back(text);
    }
    return texts;
}

void RetWall::GetProps(PropList& props) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    // A title already put in by the caller is kept.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Words(6445), Words(6473)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Group(34, 9238, false));
    CopingMaterial.GetProps(props);
    props.Set(Prop(57, {}, kDivider, {}, {}, {}, 0, 0));
    props.Set(Prop(58, std::to_wstring(CopingType), kList, Words(6504) + L"," + Words(9233), {}, L"0", 0, 0));
    props.Set(Prop::MakeFloat(59, kLength, CopingHeight, 1, 0.5f, 8, Words(6303)));
    props.Set(Prop::MakeFloat(60, kLength, CopingOverhang, 1, 0, 8, Words(9234)));
    props.Set(Group(12, 6552, true));
    WallMaterial.GetProps(props);
    props.Set(Group(61, 9161, false));
    std::wstring choices;
    // The list control takes its entries separated by commas.
    for (const std::wstring& text : GetAccentRowChoices())
        choices += (choices.empty() ? L"" : L",") + text;
    props.Set(Prop(62, std::to_wstring(CurAccentRow), kList, Words(9162) + L"," + choices, {}, L"0", 0, 0));
    // Rows 63 to 74 show this one accent row. The clamp keeps a stray CurAccentRow from indexing
    // outside the array.
    const AccentRow& row = AccentRows[size_t(std::clamp(CurAccentRow, 0, kRowCount - 1))];
    props.Set(Check(63, row.Enabled, 7090));
    row.Material.GetProps(props);
    props.Set(Prop::MakeFloat(73, kLength, row.Height, 1, 1, 1200, Words(9163), 1, 600));
    props.Set(Prop::MakeFloat(74, kLength, row.Offset, 1, 0, 1200, Words(9164), 0, 240));
    props.Set(Group(22, 6229, true));
    props.Set(Prop::MakeFloat(24, kLength, Elevation, 0, -3600, 3600, Words(6289), 0, 360));
    props.Set(Prop::MakeFloat(25, kLength, Width, 0, 6, 120, Words(6425), 6, 36));
    props.Set(Check(23, IsClosed(), 6265));
    props.Set(Check(26, SwitchSides, 6395));
    props.Set(Check(27, Stepped, 6393));
    props.Set(Check(28, AutoWallHeight, 6250));
    props.Set(Prop(29, Words(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(30, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop(31, std::to_wstring(m_shape.GetCommonPointType(edit)), kCurveType, Words(6121), L"1", L"0", 0, 0));
    std::wstring corner;
    std::vector<float> records;
    m_shape.GetDataProperty(kCornerChannel, edit, corner, records);
    props.Set(Prop(32, corner, kCornerType, Words(9311), {}, L"0", 0, 0));
    props.Set(Prop::MakeFloat(33, kLength, m_shape.GetCommonPointData(kHeightChannel, edit), 0, 1, 1200, Words(6303),
                              1, 600));
    props.Set(Group(75, 9931, false));
    props.Set(Check(76, CutTerrain, 6276));
    props.Set(Check(77, ReverseCutDir, 6355));
    props.Set(Prop::MakeFloat(78, kLength, CutDist, 0, 48, 36000, Words(9929), 48, 6000));
    props.Set(Prop::MakeFloat(79, kPlain, CutTaper, 0, 0, 100, Words(9972)));
    props.Set(Prop(80, Words(9932), kToggle, {}, {}, {}, 0, 0));
    props.Set(Group(81, 1928, false));
    props.Set(Prop(82, FormatValue(kLength, m_shape.poly.GetPlanLength(), 0), kStatic, Words(6310), {}, {}, 0, 0));
}

// Swaps textures on the built meshes without new geometry. The material type tells what a mesh
// belongs to, and BuildAccentRows numbers its bands from kAccentKind upwards, so the difference is
// the row's index.
void RetWall::RetextureMeshes()
{
    Model* model = GetWallModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, false, 0);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        const uint32_t kind = mesh->material.type;
        // With coping type 3 the coping wears the wall's own material.
        if (kind == 1 || kind == 45)
            mesh->material.SetTexture(CopingType == 3 ? WallMaterial : CopingMaterial.material3D, -1);
        else if (kind == kWallKind)
            mesh->material.SetTexture(WallMaterial, -1);
        else if (kind >= kAccentKind && kind < kAccentKind + kRowCount)
            mesh->material.SetTexture(AccentRows[kind - kAccentKind].Material, -1);
    }
}

void RetWall::SetProperty(int id, const std::wstring& value)
{
    AccentRow& row = AccentRows[size_t(std::clamp(CurAccentRow, 0, kRowCount - 1))];
    // Materials come first; the accent rows are reached only through the one currently chosen.
    if (CopingMaterial.SetProp(id, value, nullptr) || WallMaterial.SetProp(id, value, nullptr) ||
        row.Material.SetProp(id, value, nullptr)) {
        RetextureMeshes();
        MarkChanged(1);
        return;
    }
    const float number = NumberOf(value);
    const long integer = IntegerOf(value);
    const bool edit = ShapeViewState::Current().editPoints;
    switch (id) {
    case 23:
        // Opening the line removes its holes before the curve itself is opened.
        if (integer < 1)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(integer > 0, true);
        break;
    case 24: Elevation = number; break;
    case 25: Width = number; break;
    case 26: SwitchSides = integer > 0; break;
    case 27: Stepped = integer > 0; break;
    case 28: AutoWallHeight = integer > 0; break;
    case 31:
        // A curve type the shape does not accept leaves the wall unmarked.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, edit))
            return;
        break;
    case 32:
    case 33: {
        const int channel = id == 32 ? kCornerChannel : kHeightChannel;
        // Read before and after, so that entering the value already present causes no rebuild.
        // Text and records are both compared, and a difference in either counts.
        std::wstring before;
        std::vector<float> records;
        m_shape.GetDataProperty(channel, edit, before, records);
        m_shape.SetDataProperty(channel, value, nullptr, edit);
        std::wstring after;
        std::vector<float> afterRecords;
        m_shape.GetDataProperty(channel, edit, after, afterRecords);
        if (before == after && records == afterRecords)
            return;
        break;
    }
    case 58: CopingType = int(integer); break;
    case 59: CopingHeight = number; break;
    case 60: CopingOverhang = number; break;
    // Only chooses which accent row the panel shows, so it returns without marking the wall as
    // changed.
    case 62: CurAccentRow = int(std::clamp(integer, 0L, long(kRowCount - 1))); return;
    case 63: row.Enabled = integer > 0; break;
    case 73: row.Height = number; break;
    case 74: row.Offset = number; break;
    case 76:
        // The ground it cut comes back where the cut was.
        if (integer < 1)
            if (Scene* scene = OpenScene())
                scene->AddDirtyBounds(this, WallBounds);
        // WallBounds was handed over with the cut's reach still in it, because UpdateBounds has
        // not run for the new setting yet.
        CutTerrain = integer > 0;
        break;
    case 77: ReverseCutDir = integer > 0; break;
    case 78: CutDist = number; break;
    case 79: CutTaper = number; break;
    default: return;
    }
    MarkChanged(1);
}

void RetWall::GetProperty(int id, std::wstring& value) const
{
    const AccentRow& row = AccentRows[size_t(std::clamp(CurAccentRow, 0, kRowCount - 1))];
    // Asked in the same order as in SetProperty, so an id is read from the material that would
    // take it.
    if (CopingMaterial.GetProp(id, value, nullptr) || WallMaterial.GetProp(id, value, nullptr) ||
        row.Material.GetProp(id, value, nullptr))
        return;
    const bool edit = ShapeViewState::Current().editPoints;
    // An id no case below handles leaves the caller's text untouched.
    auto flag = [](bool on) { return std::wstring(on ? L"1" : L"0"); };
    std::vector<float> records;
    switch (id) {
    case 23: value = flag(IsClosed()); break;
    case 24: value = DecimalText(Elevation); break;
    case 25: value = DecimalText(Width); break;
    case 59: value = DecimalText(CopingHeight); break;
    case 60: value = DecimalText(CopingOverhang); break;
    case 73: value = DecimalText(row.Height); break;
    case 74: value = DecimalText(row.Offset); break;
    case 78: value = DecimalText(CutDist); break;
    case 79: value = DecimalText(CutTaper); break;
    case 26: value = flag(SwitchSides); break;
    case 27: value = flag(Stepped); break;
    case 28: value = flag(AutoWallHeight); break;
    case 58: value = std::to_wstring(CopingType); break;
    case 62: value = std::to_wstring(CurAccentRow); break;
    case 63: value = flag(row.Enabled); break;
    case 76: value = flag(CutTerrain); break;
    case 77: value = flag(ReverseCutDir); break;
    case 31: {
        std::vector<PointTypeRecord> types;
        m_shape.GetCurveTypeProperty(edit, value, types);
        break;
    }
    case 32: m_shape.GetDataProperty(kCornerChannel, edit, value, records); break;
    case 33: m_shape.GetDataProperty(kHeightChannel, edit, value, records); break;
    default: break;
    }
}

// ---- Keys ----

void RetWall::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    WallMaterial.Save(stream);
    CopingMaterial.Save(stream);
    stream.WriteInt(L"ReverseCutDir", ReverseCutDir ? 1 : 0);
    stream.WriteValue(L"Elevation", FloatKey(Elevation));
    stream.WriteUnsigned(L"UpdatePriority", UpdatePriority);
    stream.WriteInt(L"CutTerrain", CutTerrain ? 1 : 0);
    stream.WriteValue(L"Width", FloatKey(Width));
    stream.WriteInt(L"AutoWallHeight", AutoWallHeight ? 1 : 0);
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    m_shape.Save(stream);
    stream.WriteUnsigned(L"CopingType", uint32_t(CopingType));
    stream.WriteInt(L"Stepped", Stepped ? 1 : 0);
    stream.WriteInt(L"CurAccentRow", CurAccentRow);
    // The rows share their key names, so Load has to read them in this order and number.
    for (const AccentRow& row : AccentRows) {
        stream.WriteInt(L"Enabled", row.Enabled ? 1 : 0);
        stream.WriteValue(L"Height", FloatKey(row.Height));
        stream.WriteValue(L"Offset", FloatKey(row.Offset));
        row.Material.Save(stream);
    }
    stream.WriteValue(L"CopingHeight", FloatKey(CopingHeight));
    stream.WriteValue(L"CopingOverhang", FloatKey(CopingOverhang));
    stream.WriteValue(L"CutDist", FloatKey(CutDist));
    stream.WriteValue(L"CutAngles", std::wstring(FloatKey(CutAngles[0])) + L"," + FloatKey(CutAngles[1]));
    stream.WriteValue(L"CutTaper", FloatKey(CutTaper));
}

void RetWall::Load(PersistStream& stream)
{
    Object::Load(stream);
    // The version is read past; nothing below depends on it.
    stream.ReadValue(L"Version");
    // A missing key counts as off.
    auto flag = [&](const wchar_t* key) {
        int32_t v = 0;
        return stream.ReadInt(key, v) && v > 0;
    };
    // A missing key leaves the default the format gives it, or the current value (keep).
    auto number = [&](const wchar_t* key, float& field, float missing, bool keep) {
        float v = 0.0f;
        if (stream.ReadFloat(key, v))
            field = v;
        else if (!keep)
            field = missing;
    };
    WallMaterial.Load(stream);
    CopingMaterial.Load(stream);
    ReverseCutDir = flag(L"ReverseCutDir");
    number(L"Elevation", Elevation, 0.0f, false);
    uint32_t priority = 0;
    if (stream.ReadUnsigned(L"UpdatePriority", priority))
        UpdatePriority = priority;
    CutTerrain = flag(L"CutTerrain");
    number(L"Width", Width, 12.0f, false);
    AutoWallHeight = flag(L"AutoWallHeight");
    SwitchSides = flag(L"SwitchSides");
    m_shape.Load(stream);
    // Set again after the shape has been read, for the same reason as in InitFromShape.
    m_shape.heightChannel = kHeightChannel;
    m_shape.heightsDown = false;
    m_shape.minHeight = kMinHeight;
    m_shape.maxHeight = kMaxHeight;
    uint32_t coping = 0;
    // A negative type is saved as a very large unsigned number. The cap keeps the cast in range,
    // and BuildPiece treats the result as type 0.
    CopingType = stream.ReadUnsigned(L"CopingType", coping) ? int(std::min(coping, 2147483647u)) : 0;
    Stepped = flag(L"Stepped");
    int32_t row = 0;
    CurAccentRow = stream.ReadInt(L"CurAccentRow", row) ? row : 0;
    for (AccentRow& accent : AccentRows) {
        accent.Enabled = flag(L"Enabled");
        number(L"Height", accent.Height, 0.0f, false);
        number(L"Offset", accent.Offset, 0.0f, false);
        accent.Material.Load(stream);
    }
    number(L"CopingHeight", CopingHeight, 0.0f, false);
    number(L"CopingOverhang", CopingOverhang, 0.0f, false);
    number(L"CutDist", CutDist, 0.0f, true);
    std::wstring angles;
    if (stream.ReadValue(L"CutAngles", angles)) {
        float a = 0.0f, b = 0.0f;
        // Both angles or none: "30,-15" sets the two, while a text with one number keeps the
        // present pair.
        if (std::swscanf(angles.c_str(), L"%f,%f", &a, &b) == 2) {
            CutAngles[0] = a;
            CutAngles[1] = b;
        }
    }
    number(L"CutTaper", CutTaper, 0.0f, true);
    // The low 24 bits order the walls among themselves; the top byte is replaced, so the stored
    // number cannot move a wall out of its band.
    UpdatePriority = (UpdatePriority & 0x00FFFFFFu) | kPriorityBand;
    // Brought into range after the rows are read, because it serves as an index.
    CurAccentRow = std::clamp(CurAccentRow, 0, kRowCount - 1);
    MarkChanged(1);
}

// ---- Placement ----

void RetWall::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Vec3 RetWall::GetMovePivot() const
{
    if (Box3IsEmpty(WallBounds))
        return {0, Elevation, 0};
    const Vec3 centre = Box3Center(WallBounds);
    // The height is Elevation and not the middle of the box, because a vertical move in Translate
    // computes the new Elevation from pivot.y plus the offset.
    return {centre.x, Elevation, centre.z};
}

void RetWall::Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly, bool snap)
{
    // One coordinate that is no number cancels the whole move.
    for (float v : {pivot.x, pivot.y, pivot.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    // Starts from the reference and not from the present transform, so repeated calls during a
    // drag do not add up.
    Mat4 matrix = reference;
    if (heightOnly) {
        // A pivot at 10 and an offset of -6 give 4, which snapping turns into 0. A vertical move
        // changes Elevation and leaves the matrix at the reference.
        Elevation = std::clamp(pivot.y + offset.y, -kMaxElevation, kMaxElevation);
        if (snap && std::fabs(Elevation) < 6.0f)
            Elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        // Multiplied behind the reference, so the offset runs along the world's axes whatever the
        // wall's rotation.
        Mat4Multiply(matrix, move);
    }
    SetTransform(matrix);
}

void RetWall::TransformShape(const Mat4& matrix)
{
    // A mirrored open line runs the other way; switching sides keeps the body where it was.
    if (!m_shape.curves.empty() && !IsClosed())
        SwitchSides = !SwitchSides;
    Object::TransformShape(matrix);
}

// ---- Drawing and picking ----

void RetWall::Draw()
{
    DrawWallModel(*this, GetWallModel(), CopingMaterial, TopHeight, PlanLine.get());
    DrawPlan();
}

void RetWall::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !IsMarkedInPlan(int(context->purpose)))
        return;
    // While its points are dragged up or down the wall writes each one's height, its guides
    // rising from the wall's base.
    if (DesignSettings().AutoDim && IsSelected() && ShapeViewState::Current().editPoints &&
        IsEditing() && SubMoveTool::CurrentMovesPointsVertically())
        m_shape.DrawPointHeights(BaseHeight + Elevation);
    DrawWallLine(*this, m_shape, CopingMaterial);
}

void RetWall::DrawShadow()
{
    if (Model* model = GetWallModel())
        model->DrawShadow(this);
}

void RetWall::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetWallModel())
        model->DrawPlanShadow(shadows);
}

void RetWall::DrawGrassBlocker()
{
    if (Model* model = GetWallModel())
        model->DrawGrassBlocker(std::fabs(Elevation) < 1.0f);
}

Rect2 RetWall::GetViewRect() const { return WallModelViewRect(GetWallModel()); }

std::wstring RetWall::GetDescription(int& nameId) const
{
    nameId = 6473;
    return GetTextureDisplayName(WallMaterial.texture);
}

void RetWall::IntersectRay(PickQuery& query)
{
    // In this mode the outline can be hit as well, besides the model.
    if (query.Mode == 1)
        m_shape.PickOutline(query, this);
    if (Model* model = GetWallModel())
        model->Pick(query, this, 0);
}

void RetWall::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetWallModel())
        models.push_back(model);
}

void RetWall::AddToMaterialList()
{
    Poly& line = m_shape.poly;
    const bool closed = IsClosed();
    // A closed wall's length includes the stretch from the last point back to the first.
    const float length =
        line.points.empty() ? 0.0f : PolylineLength(line.points.data(), int(line.points.size()), closed);
    float area = 0.0f;
    // Measured from the wall's foot, the same bottom height the meshes are built on.
    for (const std::vector<Vec3>& part : line.GetOutlineParts())
        area += ExposedFaceArea(part, BaseHeight + Elevation);
    DesignHost& host = TheDesignHost();
    const std::wstring wall = GetTextureDisplayName(WallMaterial.texture);
    host.AddMaterialListRow(6064, 6100, wall, length, 1, 0);
    host.AddMaterialListRow(6064, DesignSettings().Metric ? 9811 : 9248, wall, area, 9, 0);
    // Type 0 adds no coping row.
    if (CopingType != 0)
        host.AddMaterialListRow(6064, 9247, GetTextureDisplayName(CopingMaterial.material3D.texture), length, 1, 0);
    // An accent row is counted with the whole wall length, whatever its height and offset.
    for (const AccentRow& row : AccentRows)
        if (row.Enabled)
            host.AddMaterialListRow(6064, 9329, GetTextureDisplayName(row.Material.texture), length, 1, 0);
}

// ---- Cut handles ----

Vec3 RetWall::GetCutHandle(int end, Vec3* endPoint) const
{
    const std::vector<Vec3>& p = m_shape.poly.points;
    const size_t n = p.size();
    // End 1 is the last point and any other value the first. An empty line gives index 0, which is
    // not read before n has been checked.
    const size_t i = end == 1 && n > 0 ? n - 1 : 0;
    if (endPoint && n > 0)
        *endPoint = p[i];
    // A line without a direction gets the x axis.
    if (n < 2)
        return {1, 0, 0};
    const size_t j = end == 1 ? n - 2 : 1;
    // Points outwards, from the neighbouring point to the end.
    const Vec3 v = p[i] - p[j];
    const float angle = std::isfinite(CutAngles[end == 1 ? 1 : 0]) ? CutAngles[end == 1 ? 1 : 0] : 0.0f;
    // The heading is negated to match the cosine and sine in x and z. BuildCutOutline computes its
    // directions by the same formula; the two have to stay alike, or the handles would show a
    // different cut from the one made.
    const float theta = -(HeadingAngle(v) + angle);
    return {std::cos(theta), 0, std::sin(theta)};
}

void RetWall::SetCutAngle(int end, const Vec3& direction, bool markChanged)
{
    const std::vector<Vec3>& p = m_shape.poly.points;
    const size_t n = p.size();
    if (n < 2)
        return;
    const size_t i = end == 1 ? n - 1 : 0, j = end == 1 ? n - 2 : 1;
    // Stored relative to the end segment, so the cut turns along when the wall is rotated or its
    // end is moved.
    CutAngles[end == 1 ? 1 : 0] = AngleDelta(HeadingAngle(p[i] - p[j]), HeadingAngle(direction));
    if (markChanged)
        MarkChanged(1);
}

// ---- Outline and bounds ----

void RetWall::UpdateBounds()
{
    Box3 box = m_shape.poly.GetBounds();
    // Plan limits come from the shape's line, while the built model can only widen the height.
    if (Model* model = GetWallModel()) {
        const Box3 built = model->GetBounds();
        if (!Box3IsEmpty(built)) {
            box.minY = std::min(box.minY, built.minY);
            box.maxY = std::max(box.maxY, built.maxY);
        }
    }
    const bool filled = box.minX <= box.maxX && box.minY <= box.maxY && box.minZ <= box.maxZ;
    const float width = BuildWidth();
    // The body may lie on either side of the line, so a full width goes on both. An empty box is
    // left alone, since its limits are no real positions.
    if (filled) {
        box.minX -= width;
        box.maxX += width;
        box.minZ -= width;
        box.maxZ += width;
    }
    TopHeight = box.maxY;
    if (CutTerrain && filled) {
        // Room for the cut's falloff plus four cells. CutDist is limited as in
        // BuildTerrainOffsets, so that the cell range taken from these bounds covers the weights:
        // with a distance of 240 and cells of 12, reach is 288.
        const float reach = 4.0f * LargerCell() + (std::isfinite(CutDist) ? std::clamp(CutDist, 48.0f, 36000.0f) : 240.0f);
        box.minX -= reach;
        box.maxX += reach;
        box.minZ -= reach;
        box.maxZ += reach;
    }
    WallBounds = box;
}

void RetWall::UpdateOutline(bool buildLines)
{
    // Automatic height excludes steps and an absolute elevation. Both are switched off here, and
    // the wall is marked only if one of them was on; otherwise each rebuild would ask for another.
    if (AutoWallHeight) {
        const bool before = Stepped, absolute = (AdvFlags & AdvAbsoluteElevation) != 0;
        Stepped = false;
        AdvFlags &= ~uint32_t(AdvAbsoluteElevation);
        if (before || absolute)
            MarkChanged(1);
    }
    // Read after the flag may have been cleared above.
    const bool absolute = IsAbsoluteElevation();
    float base = BaseHeight;
    // A wall that cuts the ground, or has an absolute elevation, is measured from 0 and not from
    // the surface below it.
    if (CutTerrain || absolute) {
        BaseHeight = 0.0f;
        base = 0.0f;
    }
    const float elevation = std::isfinite(Elevation) ? std::clamp(Elevation, -kMaxElevation, kMaxElevation) : 0.0f;
    // This first pass supplies the plan points for the probes; its heights still rest on the
    // previous BaseHeight.
    if (Stepped)
        m_shape.RebuildStepped(base + elevation, IsEditing(), 0, kNone);
    else
        m_shape.Rebuild(0, base + elevation);
    if (!CutTerrain && !absolute) {
        // The base becomes the lowest surface under the line: probes of 4, 2 and 7 give 2. A probe
        // that hits nothing counts as 0, and so does a line without points.
        BaseHeight = 9999999.0f;
        for (const Vec3& p : m_shape.poly.points) {
            float y = 0.0f;
            if (!ProbeSurfaceDown(p.x, p.z, 0x10000, y))
                y = 0.0f;
            BaseHeight = std::min(BaseHeight, y);
        }
        if (m_shape.poly.points.empty())
            BaseHeight = 0.0f;
    }
    const float bottom = BaseHeight + elevation;
    // The four lists then keep what the last full run put in them. Rebuild relies on this for a
    // wall that cuts the terrain.
    if (!buildLines)
        return;
    if (AutoWallHeight) {
        // The samples lie on the ground for now; BuildMeshes raises them to the top of the wall.
        m_shape.Rebuild(1, bottom, 6.0f);
        FaceLine = m_shape.poly.points;
        SampleInfo = m_shape.poly.records;
        for (Vec3& p : FaceLine)
            p.y = GroundAt(p.x, p.z);
    } else {
        // Built again, because BaseHeight may have changed since the first pass.
        if (Stepped)
            m_shape.RebuildStepped(bottom, false, 0, kNone);
        else
            m_shape.Rebuild(0, bottom);
        FaceLine = m_shape.poly.points;
        SampleInfo = m_shape.poly.records;
    }
    // Points without a record get one with source -1 and t 1, which is what the code below reads
    // as no control point.
    SampleInfo.resize(FaceLine.size(), PolyVertexInfo{-1, 1.0f, 0});
    const bool closed = IsClosed();
    // The offset drops points closer than 1e-5 to their neighbour, and every list is paired with
    // the centre line by index: such samples go first, from all of them.
    {
        std::vector<Vec3> kept;
        std::vector<PolyVertexInfo> keptInfo;
        for (size_t i = 0; i < FaceLine.size(); ++i) {
            if (!kept.empty()) {
                const Vec3 d = FaceLine[i] - kept.back();
                // The squared limit stands for a distance of 1e-4, ten times the one at which the
                // offset drops points.
                if (d.x * d.x + d.z * d.z < 1e-8f) {
                    // A control point wins over the sample it coincides with.
                    if (SampleInfo[i].t == 0.0f)
                        keptInfo.back() = SampleInfo[i];
                    continue;
                }
            }
            kept.push_back(FaceLine[i]);
            keptInfo.push_back(SampleInfo[i]);
        }
        // On a closed line the last sample also has the first as its neighbour.
        if (closed && kept.size() > 1) {
            const Vec3 d = kept.front() - kept.back();
            if (d.x * d.x + d.z * d.z < 1e-8f) {
                kept.pop_back();
                keptInfo.pop_back();
            }
        }
        FaceLine = std::move(kept);
        SampleInfo = std::move(keptInfo);
    }
    const float half = BuildWidth() / 2.0f;
    CenterLine.clear();
    if (FaceLine.size() >= 2) {
        // Vertices run at most 32 times the distance, as the shape offsets limit them.
        PolyOffset offset(32.0);
        // The centre line runs half a width beside the face; the sign chooses the side.
        offset.Compute(FaceLine, SwitchSides ? -half : half, closed);
        offset.GetResult(CenterLine);
    }
    // A different number of points would break the pairing by index. The face line then stands in
    // for the centre line, also when it has fewer than two points.
    if (CenterLine.size() != FaceLine.size())
        CenterLine = FaceLine;
    CornerTypes = GetCornerFlags(SampleInfo);
    CornerTypes.resize(FaceLine.size(), 0);
    const Curve* curve = m_shape.curves.empty() ? nullptr : m_shape.curves[0];
    for (size_t i = 0; i < CornerTypes.size(); ++i) {
        if (!CornerTypes[i])
            continue;
        // A flagged corner has type 1 unless its control point says otherwise.
        int type = 1;
        const int32_t source = SampleInfo[i].source;
        if (curve && source >= 0) {
            const CurvePoint* point = nullptr;
            // The source is looked up as a point's id first and tried as an index only if no id
            // matches.
            for (const CurvePoint& cp : curve->points)
                if (cp.id == source)
                    point = &cp;
            if (!point && size_t(source) < curve->points.size())
                point = &curve->points[size_t(source)];
            if (point) {
                const float v = point->data[kCornerChannel];
                // Limited to 0 to 3 before the cast. A stored 2 stays 2, while 0 or a value that
                // is no number ends as type 1.
                const int t = std::isfinite(v) ? int(std::clamp(v, 0.0f, 3.0f)) : 0;
                type = t == 0 ? 1 : t;
            }
        }
        CornerTypes[i] = uint8_t(type);
    }
    // All four lists are turned round together, which keeps them paired. From here on a switched
    // wall runs against the shape's own points; the step search and the cut allow for that.
    if (SwitchSides) {
        std::reverse(FaceLine.begin(), FaceLine.end());
        std::reverse(CenterLine.begin(), CenterLine.end());
        std::reverse(CornerTypes.begin(), CornerTypes.end());
        std::reverse(SampleInfo.begin(), SampleInfo.end());
    }
}

void RetWall::Rebuild()
{
    // For a cutting wall PrepareTerrainEffect makes the lines, so they are not made again here.
    UpdateOutline(!CutTerrain);
    // During an edit only the outline follows; meshes and bounds wait for its end.
    if (IsEditing())
        return;
    BuildMeshes();
    // After the meshes, because the bounds take their height from the built model.
    UpdateBounds();
}

// ---- Meshes ----

void RetWall::BuildPiece(WallBuilder& builder, const std::vector<Vec3>& points, const std::vector<uint8_t>& corners,
                         bool closed, float bottom, std::vector<ModelMesh*>& body, std::vector<ModelMesh*>& caps)
{
    const float copingHeight = std::isfinite(CopingHeight) ? std::clamp(CopingHeight, 0.5f, 8.0f) : 3.0f;
    const float overhang = std::isfinite(CopingOverhang) ? std::clamp(CopingOverhang, 0.0f, 8.0f) : 0.0f;
    // A type outside 0 to 4 is built as type 0.
    const int coping = CopingType >= 0 && CopingType <= 4 ? CopingType : 0;
    builder.Build(BuildWidth(), 0, body, caps, false, coping, points, std::vector<uint8_t>(points.size(), 1),
                  copingHeight, overhang, nullptr, bottom, Elevation > 0.1f, closed, corners, false);
    // lineA and lineB are results of the Build call above. Each piece adds its outline to
    // PlanOutlines, from which BuildMeshes makes one plan line at the end.
    AddWallOutline(builder.lineA, builder.lineB, closed, PlanOutlines);
}

void RetWall::StretchPieceEnd(std::vector<Vec3>& piece, const Vec3& mitre, bool start) const
{
    // Where a level piece meets the next one at a corner, its end is carried on along its
    // segment so that the two bodies close the corner between them.
    constexpr float kOneDegree = 0.017453292f, kWide = 0.7871435f;  // 1 and 45.1 degrees
    // The piece needs at least two points.
    const size_t n = piece.size();
    const Vec3 from = start ? piece[0] : piece[n - 2], to = start ? piece[1] : piece[n - 1];
    Vec3 d{to.x - from.x, 0, to.z - from.z};
    // Two points on one spot give no direction to stretch along.
    if (Vec3Normalize(d) <= 0.0f)
        return;
    const float width = BuildWidth();
    // The cosine of the angle between mitre and segment. A zero mitre gives 0 and leaves the end
    // where it is.
    const float c = mitre.x * d.x + mitre.z * d.z;
    float length = 0.0f, sign = 0.0f;
    if (start) {
        // The mitre points back along the segment, so the start moves backwards and the piece
        // grows. At a square corner the angle is 45 degrees, below kWide, and doubles to 90, so
        // the length is practically 0 and the start stays.
        if (c < 0) {
            float a = std::acos(std::clamp(-c, -1.0f, 1.0f));
            if (a <= kOneDegree)
                return;
            if (a < kWide)
                a = 2 * a;
            length = width / std::tan(a);
            sign = -1;
        } else {
            const float a = std::acos(std::clamp(c, -1.0f, 1.0f));
            if (!(a > kOneDegree && a < kWide))
                return;
            length = width / std::tan(2 * a);
            sign = 1;
        }
    } else {
        // At the same square corner the end grows by width / sin(90 degrees), the full width of 12
        // for a wall 12 wide. One piece thus fills the corner and the next starts at it. With the
        // limit a little above 45 degrees, rounding cannot push a square corner into the other
        // branch.
        if (c > 0) {
            const float a = std::acos(std::clamp(c, -1.0f, 1.0f));
            if (a >= kWide)
                length = width / std::tan(a);
            else if (a > kOneDegree)
                length = width / std::sin(2 * a);
            else
                return;
            sign = 1;
        } else {
            const float a = std::acos(std::clamp(-c, -1.0f, 1.0f));
            if (!(a > kOneDegree && a < kWide))
                return;
            length = width / std::sin(2 * a);
            sign = -1;
        }
    }
    // Very sharp corners would give very long ends, so from four widths on, 48 for a wall 12 wide,
    // the end is not moved. Written as a negation, the test also turns away a length that is no
    // number.
    if (!(length < 4 * width))
        return;
    const Vec3 end = start ? piece[0] : piece[n - 1];
    const Vec3 candidate{end.x + d.x * length * sign, end.y, end.z + d.z * length * sign};
    const Vec3 other = start ? piece[1] : piece[n - 2];
    // Positive as long as the moved end is still on its own side of the other point. A shortening
    // longer than the segment would turn it round and is dropped.
    const float agrees = start ? (other.x - candidate.x) * d.x + (other.z - candidate.z) * d.z
                               : (candidate.x - other.x) * d.x + (candidate.z - other.z) * d.z;
    if (agrees > 0)
        (start ? piece[0] : piece[n - 1]) = candidate;
}

void RetWall::BuildMeshes()
{
    const float elevation = std::isfinite(Elevation) ? std::clamp(Elevation, -kMaxElevation, kMaxElevation) : 0.0f;
    float bottom = BaseHeight + elevation;
    const bool closed = IsClosed();
    // The face line's heights come from the shape's point heights; values a design brought
    // outside the row's range are built at the range's end.
    std::vector<Vec3> face = FaceLine;
    if (!AutoWallHeight) {
        for (Vec3& p : face) {
            // Heights are counted from the wall's bottom, so the limits apply to the wall's height
            // and not to its place in the world.
            const float height = p.y - bottom;
            p.y = bottom + PointHeight(height);
        }
    } else {
        for (size_t i = 0; i < face.size() && i < CenterLine.size(); ++i) {
            // From the face through the centre line to the back. Six probes cover twice the
            // distance to the centre: with a width of 12 they lie at 0, 2.4, 4.8, 7.2, 9.6 and 12.
            Vec3 u = CenterLine[i] - FaceLine[i];
            u.y = 0;
            const float length = Vec3Normalize(u);
            float low = 9999999.0f, high = -9999999.0f;
            for (int k = 0; k <= 5; ++k) {
                const Vec3 probe = FaceLine[i] + u * (float(k) * 2.0f * length / 5.0f);
                const float g = GroundAt(probe.x, probe.z);
                low = std::min(low, g);
                high = std::max(high, g);
            }
            // The foot goes down to the lowest ground found along the wall, while each top stands
            // 2 above the highest ground across it.
            bottom = std::min(bottom, low);
            face[i].y = high + 2.0f;
            CenterLine[i].y = high + 2.0f;
        }
        FaceLine = face;
        // The shape is sampled once more on the bottom found above.
        m_shape.Rebuild(0, bottom);
    }
    // Emptied first, because each BuildPiece call adds to it.
    PlanOutlines.clear();
    std::vector<ModelMesh*> body, caps;
    WallBuilder builder(WallMaterial, WallMaterial, CopingMaterial.material3D);
    std::vector<uint8_t> corners = CornerTypes;
    corners.resize(face.size(), 0);
    if (!Stepped || face.size() < 2) {
        BuildPiece(builder, face, corners, closed, bottom, body, caps);
    } else {
        // Level pieces: a new one starts at a control point whose height differs from the sample
        // before it (after it, with the sides switched).
        const size_t n = face.size();
        // The mitres are taken in plan; differences in height would tilt them.
        std::vector<Vec3> flat = face, mitres;
        for (Vec3& p : flat)
            p.y = 0;
        ComputeMiterVectors(flat, nullptr, closed, mitres);
        // Missing mitres become zero, which StretchPieceEnd leaves alone.
        mitres.resize(n, Vec3{0, 0, 0});
        size_t j = 0;
        bool first = true;
        // Heights of 20, 20, 30, 30 with a control point at index 2 give two pieces: points 0 to 2
        // at height 20 and points 2 to 3 at 30. The point at the step belongs to both, so the
        // pieces meet there.
        while (j < n) {
            std::vector<Vec3> piece{face[j]};
            std::vector<uint8_t> pieceCorners{corners[j]};
            size_t k = j + 1;
            size_t next = n;
            for (; k < n; ++k) {
                piece.push_back(face[k]);
                pieceCorners.push_back(corners[k]);
                // Only samples on a control point, those with t 0, can begin a step.
                if (k < SampleInfo.size() && SampleInfo[k].t == 0.0f) {
                    // With the sides switched the list runs backwards, so the sample before the
                    // step in the shape is the next one here.
                    const size_t other = SwitchSides ? (k + 1 < n ? k + 1 : (closed ? 0 : k)) : k - 1;
                    if (std::fabs(face[k].y - face[other].y) >= 0.05f) {
                        next = k;
                        break;
                    }
                }
            }
            // A closed wall without any step is built as one ring, with no seam.
            if (first && next == n && closed) {
                BuildPiece(builder, face, corners, true, bottom, body, caps);
                break;
            }
            if (next == n && closed) {
                // The last piece of a closed wall ends at the first point again.
                piece.push_back(face[0]);
                pieceCorners.push_back(corners[0]);
                // Where this piece is level with the first point, both its ends are raised by 0.1,
                // so that its top does not coincide with that of the first piece.
                if (std::fabs(piece.front().y - face[0].y) < 0.05f) {
                    piece.front().y += 0.1f;
                    piece.back().y += 0.1f;
                }
            }
            // A piece takes the height of the point it starts with in the shape's own order, which
            // is its last one when the sides are switched.
            const float level = SwitchSides ? piece.back().y : piece.front().y;
            for (Vec3& p : piece)
                p.y = level;
            const bool wraps = next == n && closed;
            if (piece.size() >= 2) {
                // The start of an open wall is free and meets no other piece.
                if (!(first && !closed))
                    StretchPieceEnd(piece, mitres[j], true);
                // The last piece of a closed wall meets the first at point 0, so it takes that
                // mitre.
                StretchPieceEnd(piece, mitres[wraps ? 0 : std::min(next, n - 1)], false);
            }
            BuildPiece(builder, piece, pieceCorners, false, bottom, body, caps);
            first = false;
            if (next == n)
                break;
            j = next;
        }
        m_shape.RebuildStepped(bottom, true, 0, kNone);
    }
    PlanLine = MakeWallOutline(CopingMaterial, PlanOutlines);
    // Only the body gets accent bands, not the caps. The call deletes the meshes in the list and
    // puts the cut ones in their place, so it has to come before they go to the part.
    BuildAccentRows(body, bottom);
    Model* model = GetWallModel();
    // Without a model no part takes the meshes over, so they are deleted here.
    if (!model) {
        for (ModelMesh* m : body)
            DeleteModelMesh(m);
        for (ModelMesh* m : caps)
            DeleteModelMesh(m);
        return;
    }
    // A new root on each build, so meshes of the previous one do not pile up.
    auto* root = new Part(L"", model);
    root->AddMeshes(body);
    root->AddMeshes(caps);
    model->SetRoot(root);
    model->MarkChanged();
}

void RetWall::BuildAccentRows(std::vector<ModelMesh*>& meshes, float baseY)
{
    // Each enabled row cuts the result of the rows before it, so where two bands overlap the later
    // row's material shows.
    for (int r = 0; r < kRowCount; ++r) {
        const AccentRow& row = AccentRows[size_t(r)];
        if (!row.Enabled)
            continue;
        const float offset = std::isfinite(row.Offset) ? std::clamp(row.Offset, 0.0f, 1200.0f) : 0.0f;
        const float height = std::isfinite(row.Height) ? std::clamp(row.Height, 0.0f, 1200.0f) : 0.0f;
        const float lo = baseY + offset, hi = lo + height;
        // A point is kept where normal times position plus distance is not negative. With a base
        // of 0, an offset of 12 and a height of 6, the band keeps y from 12 to 18, and the other
        // two sets keep what lies under 12 and over 18.
        const std::vector<Plane> band{{{0, 1, 0}, -lo}, {{0, -1, 0}, hi}};
        const std::vector<Plane> below{{{0, -1, 0}, lo}};
        const std::vector<Plane> above{{{0, 1, 0}, -hi}};
        std::vector<ModelMesh*> result;
        for (ModelMesh* source : meshes) {
            if (!source || !source->data)
                continue;
            for (int which = 0; which < 3; ++which) {
                Mesh copy(true);
                copy.AppendModelMesh(*source);
                copy.ClipByPlanes(which == 0 ? band : which == 1 ? below : above);
                // A copy of the source's material; the parts below and above the band keep it
                // unchanged.
                Material material = source->material;
                if (which == 0) {
                    // On upright faces v is counted from the band's top, one texture length per 36
                    // units, so it is 0 at hi and -6/36 at the foot of a band 6 high. Faces that
                    // look up or down keep their coordinates.
                    for (MeshVertex& v : copy.Vertices())
                        if (std::fabs(v.normal.y) < 0.2f)
                            v.v = (v.position.y - hi) / 36.0f;
                    material.SetTexture(row.Material, -1);
                    // This type is how RetextureMeshes later finds the row a mesh belongs to.
                    material.type = kAccentKind + uint32_t(r);
                }
                // Nothing was left on this side of the planes, or less than one triangle.
                if (copy.Vertices().empty() || copy.indices.size() <= 2)
                    continue;
                copy.Finish(result, material);
            }
        }
        // Deleted only now, since each source is read three times above. A mesh without data goes
        // too and has no replacement.
        for (ModelMesh* source : meshes)
            DeleteModelMesh(source);
        meshes = std::move(result);
    }
}

// ---- Terrain cut ----

void RetWall::PrepareTerrainEffect()
{
    CutWeights = {};
    CutMask = {};
    // Cleared before any early return: an empty range is what tells BuildTerrainOffsets and
    // ApplyToTerrain to do nothing.
    for (int& c : CutCells)
        c = 0;
    UpdateOutline(true);
    // The bounds follow the new outline and come before the cut outline, which is closed along
    // their rectangle.
    UpdateBounds();
    if (!BuildCutOutline())
        return;
    const Terrain* terrain = Terrain::Current;
    // No cells are set at terrain resolution index 1, so the ground stays uncut there.
    if (!terrain || DesignSettings().TerrainResIndex == 1 || !CutTerrain || Box3IsEmpty(WallBounds))
        return;
    // Clamped as a double before the cast, because a far-off coordinate would not fit an int.
    // Positions left of the grid give 0.
    auto cell = [](float v, float perUnit, int count) {
        const double g = double(v) * perUnit;
        return int(std::clamp(std::trunc(g), 0.0, double(count)));
    };
    const int columns = terrain->VertexCountX(), rows = terrain->VertexCountZ();
    const int x0 = cell(WallBounds.minX, Terrain::CellsPerUnitX, columns);
    const int z0 = cell(WallBounds.minZ, Terrain::CellsPerUnitZ, rows);
    // The end is exclusive, hence the 1: a limit at 10.4 cells gives 11, and cell 10 is still
    // included.
    const int x1 = std::clamp(cell(WallBounds.maxX, Terrain::CellsPerUnitX, columns) + 1, 0, columns);
    const int z1 = std::clamp(cell(WallBounds.maxZ, Terrain::CellsPerUnitZ, rows) + 1, 0, rows);
    if (x1 - x0 < 1 || z1 - z0 < 1)
        return;
    CutCells[0] = x0;
    CutCells[1] = z0;
    CutCells[2] = x1;
    CutCells[3] = z1;
}

bool RetWall::BuildCutOutline()
{
    CutOutline.clear();
    if (Box3IsEmpty(WallBounds))
        return false;
    // The rectangle's direction decides on which side of an open wall the outline is closed, and
    // so reversing it moves the cut to the other side.
    std::vector<Vec2> rect{{WallBounds.minX, WallBounds.minZ},
                           {WallBounds.maxX, WallBounds.minZ},
                           {WallBounds.maxX, WallBounds.maxZ},
                           {WallBounds.minX, WallBounds.maxZ}};
    if (ReverseCutDir)
        std::reverse(rect.begin(), rect.end());
    const bool closed = IsClosed();
    for (const Vec3& p : CenterLine)
        CutOutline.push_back(Plan(p));
    // Nearly straight points are dropped first, which leaves fewer edges for the crossing tests
    // below.
    SimplifyPolyline2D(CutOutline, closed, nullptr, 0.05f);
    // A closed wall cuts within its centre line, or over the whole rectangle when the direction is
    // reversed.
    if (closed) {
        if (ReverseCutDir)
            CutOutline = rect;
    } else {
        if (CutOutline.size() < 2) {
            CutOutline.clear();
            return false;
        }
        const std::vector<Vec3>& line = m_shape.poly.points;
        Vec2 startDir{1, 0}, endDir{1, 0};
        if (line.size() >= 2) {
            auto direction = [&](const Vec3& v, float angle) {
                const float a = std::isfinite(angle) ? angle : 0.0f;
                const float e = -(HeadingAngle(v) + a);
                return Vec2{std::cos(e), std::sin(e)};
            };
            startDir = direction(line[0] - line[1], CutAngles[0]);
            endDir = direction(line[line.size() - 1] - line[line.size() - 2], CutAngles[1]);
        }
        // The centre line was reversed for switched sides but the shape's points were not, so the
        // directions change ends to match.
        if (SwitchSides)
            std::swap(startDir, endDir);
        const float dx = WallBounds.maxX - WallBounds.minX, dz = WallBounds.maxZ - WallBounds.minZ;
        // Twice the rectangle's diagonal, so a ray starting inside is sure to cross an edge.
        const float reach = 2.0f * std::sqrt(dx * dx + dz * dz);
        const Vec2 start = CutOutline.front(), end = CutOutline.back();
        // Finds the nearest crossing of a ray with the polygon and inserts it as a new corner,
        // whose index goes to at. Without a crossing the polygon stays as it was.
        auto cast = [&](const Vec2& from, const Vec2& dir, std::vector<Vec2>& polygon, size_t& at) {
            const Vec2 to{from.x + dir.x * reach, from.y + dir.y * reach};
            float best = 1e30f;
            bool found = false;
            Vec2 hit{0, 0};
            size_t edge = 0;
            for (size_t e = 0; e < polygon.size(); ++e) {
                Vec2 a, b;
                float ta = 0, tb = 0;
                IntersectSegments2D(from, to, polygon[e], polygon[(e + 1) % polygon.size()], a, b, ta, tb);
                // a and b are the closest points of the two segments; they count as a crossing
                // only if they practically coincide.
                const float gx = a.x - b.x, gz = a.y - b.y;
                if (gx * gx + gz * gz > 1e-5f)
                    continue;
                const float d = (a.x - from.x) * (a.x - from.x) + (a.y - from.y) * (a.y - from.y);
                if (d < best) {
                    best = d;
                    hit = a;
                    edge = e;
                    found = true;
                }
            }
            if (!found)
                return false;
            polygon.insert(polygon.begin() + long(edge) + 1, hit);
            at = edge + 1;
            return true;
        };
        bool made = false;
        // The first try takes the directions as set. If the outline would cross itself, the rays
        // are turned in steps of 5 degrees with alternating sign (0, -5, 10, -15): first the start
        // alone, then the end alone, both alike, and both in opposite senses.
        for (int J = 0; J < 360 && !made; ++J) {
            float a = float(J % 180) * 5.0f * kWallPi / 180.0f;
            if (J % 2 == 1)
                a = -a;
            float sa = 0, ea = 0;
            if (J < 72)
                sa = a;
            else if (J < 144)
                ea = a;
            else if (J < 216)
                sa = ea = a;
            else if (J < 288) {
                sa = -a;
                ea = a;
            } else {
                sa = a;
                ea = -a;
            }
            // A fresh rectangle for each try, because cast adds corners to it.
            std::vector<Vec2> extended = rect;
            size_t startAt = 0, endAt = 0;
            if (!cast(start, Turn(startDir, sa), extended, startAt))
                continue;
            if (!cast(end, Turn(endDir, ea), extended, endAt))
                continue;
            // The end's corner went in at or before the start's, which pushed that one up by one:
            // with the start at 3 and the end inserted at 2, the start is now at 4.
            if (endAt <= startAt)
                ++startAt;
            std::vector<Vec2> candidate = CutOutline;
            // Moves an end one unit towards its neighbour: (0, 0) with its neighbour at (10, 0)
            // becomes (1, 0). A segment of 1.1 or shorter is left, so the point cannot pass its
            // neighbour.
            auto pull = [](Vec2& p, const Vec2& toward) {
                const float gx = toward.x - p.x, gz = toward.y - p.y, d = std::sqrt(gx * gx + gz * gz);
                if (d > 1.1f) {
                    p.x += gx / d;
                    p.y += gz / d;
                }
            };
            pull(candidate.front(), candidate[1]);
            pull(candidate.back(), candidate[candidate.size() - 2]);
            const size_t m = extended.size();
            // Follows the rectangle from the end's crossing to the start's, wrapping past the last
            // corner, which closes the outline on one side of the wall.
            for (size_t k = endAt;; k = (k + 1) % m) {
                candidate.push_back(extended[k]);
                if (k == startAt)
                    break;
            }
            if (!PolylineSelfIntersects(candidate, true)) {
                CutOutline = std::move(candidate);
                made = true;
            }
        }
        // No direction gave an outline free of crossings, so there is no cut.
        if (!made) {
            CutOutline.clear();
            return false;
        }
    }
    SimplifyPolyline2D(CutOutline, true, nullptr, 0.05f);
    if (CutOutline.size() < 3) {
        CutOutline.clear();
        return false;
    }
    // The result is clockwise whichever way the wall and the rectangle ran.
    if (!PolygonIsClockwise(CutOutline))
        std::reverse(CutOutline.begin(), CutOutline.end());
    return true;
}

float RetWall::CutWeight(float distance, float cutDist, float taper, float cellSize)
{
    // Full weight up to inner, then a straight fall to 0 at cutDist. With a distance of 240, a
    // taper of 50 and cells of 12, inner is 120 and a point 180 away gets 0.5.
    const float full = cutDist * taper / 100.0f;
    // At least two cells are left for the fall: a taper of 100 in the same example gives 216 and
    // not 240. For the same reason span is positive for any positive cell size, and the test below
    // guards the division for the rest.
    const float inner = std::min(cutDist - 2 * cellSize, std::max(full, 2 * cellSize));
    const float span = cutDist - inner;
    if (!(span > 0))
        return distance <= inner ? 1.0f : 0.0f;
    return 1.0f - std::clamp((distance - inner) / span, 0.0f, 1.0f);
}

void RetWall::BuildTerrainOffsets(const VertexRect&)
{
    const int x0 = CutCells[0], z0 = CutCells[1], x1 = CutCells[2], z1 = CutCells[3];
    if (x1 <= x0 || z1 <= z0 || !CutTerrain)
        return;
    const int w = x1 - x0, h = z1 - z0;
    // Row by row along z, w values each. ApplyToTerrain passes the same width and height, so the
    // layouts have to match.
    CutWeights.assign(size_t(w) * size_t(h), 0.0f);
    CutMask.assign(size_t(w) * size_t(h), 0);
    std::vector<Vec2> centre, samples;
    for (const Vec3& p : CenterLine)
        centre.push_back(Plan(p));
    // The tree finds the nearest sample, not the nearest point on a segment, so the line is
    // resampled to bring that close to the true distance.
    ResamplePolyline2D(centre, samples, 12.0f, 10000, true);
    PointKdTree2D tree;
    tree.Build(samples);
    const float c = LargerCell();
    const float D = std::isfinite(CutDist) ? std::clamp(CutDist, 48.0f, 36000.0f) : 240.0f;
    const float taper = std::isfinite(CutTaper) ? std::clamp(CutTaper, 0.0f, 100.0f) : 0.0f;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // A vertex's position is its grid index times the cell size.
            const Vec2 p{float(x0 + j) * Terrain::CellWidth, float(z0 + i) * Terrain::CellDepth};
            // Without samples the distance stays beyond the largest cut distance, and the weight
            // is 0.
            float d = 9999999.0f;
            if (!samples.empty()) {
                d = std::sqrt(tree.FindNearest(p).distSq);
            }
            CutWeights[size_t(i) * size_t(w) + size_t(j)] = CutWeight(d, D, taper, c);
            // The weight depends on distance alone and is the same on both sides of the wall; the
            // mask restricts the cut to the inside of the outline.
            CutMask[size_t(i) * size_t(w) + size_t(j)] = CutOutline.size() >= 3 && PointInPolygon(CutOutline, p) ? 1 : 0;
        }
    }
    // Only the weights are smoothed. The mask stays sharp, so the cut ends at the wall and does
    // not fade through it.
    BlurGrid(CutWeights.data(), w, h, 4);
}

void RetWall::ApplyToTerrain(const VertexRect&)
{
    const int x0 = CutCells[0], z0 = CutCells[1], x1 = CutCells[2], z1 = CutCells[3];
    // The weights are also empty when BuildTerrainOffsets has not run since the last preparation.
    if (x1 <= x0 || z1 <= z0 || !CutTerrain || CutWeights.empty() || !Terrain::Current)
        return;
    HeightEdit edit;
    edit.mode = HeightEdit::LowerToValue;
    // The edit points straight into the two arrays, which must not change before ApplyCut returns.
    edit.weights = CutWeights.data();
    edit.mask = CutMask.data();
    // Elevation alone, without a base, because UpdateOutline sets BaseHeight to 0 for a cutting
    // wall: the ground is cut to the wall's own foot.
    edit.value = std::isfinite(Elevation) ? Elevation : 0.0f;
    edit.width = x1 - x0;
    edit.height = z1 - z0;
    edit.x0 = x0;
    edit.z0 = z0;
    edit.x1 = x1;
    edit.z1 = z1;
    Terrain::Current->ApplyCut(CutOutline, {CutOutline}, edit);
}
