/*
 * Keeps a pool's editable data, derives its elevations from that data, and stores, picks and draws
 * the result. The state centres on two shapes, an outline and a separate depth line, with
 * materials and size fields beside them. SetProperty, Load and the move methods change that state
 * and call MarkChanged(1). Rebuild has to follow before the elevations are current: it samples
 * both shapes, sets the pool on decking or ground and drops the old meshes. Picking and drawing
 * then read the topElevation, waterElevation and bounds it leaves.
 */
#include "water/pools/Pool.h"

#include "core/Edition.h"
#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "animation/ObjectEffects.h"
#include "objects/ObjectListOwner.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "objects/ZezavSceneParts.h"
#include "plan/dimensions/BuildPlanUnionGeom.h"
#include "plan/dimensions/WideLine.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/DefaultTextures.h"
#include "render/MeshData.h"
#include "render/Device.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/shaders/CausticsMeshShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/RenderContext.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/kernels/OutlineBsp.h"
#include "render/Geom.h"
#include "shape/ShapeViewState.h"
#include "terrain/Terrain.h"
#include "ui/UiTheme.h"
#include "water/features/Water.h"
#include "water/pools/PoolCalcResults.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolOutlineObject.h"
#include "water/pools/PoolPropDlg.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <cwchar>

namespace {

// These numbers go into the rows as their type, and rows from Object use the same numbering:
// InitDefaultProps picks out Object's title row by comparing its type with kPoolTitle. They are
// spelled out because they can't be renumbered here alone.
enum PoolRowType {
    kPoolTitle = 0, kPoolGroup = 1, kPoolStatic = 2, kPoolToggle = 11, kPoolList = 13, kPoolButton = 10,
    kPoolCurveType = 23, kPoolDivider = 24, kPoolShapeOptions = 25
};
constexpr int kPoolLengthUnits = 1;
constexpr int kPoolDropToHeight = 0;
constexpr int kPoolCausticsSlot = 52;

constexpr const wchar_t* kFinishTexture = L"data\\washes\\solid78.jpg";
constexpr const wchar_t* kCopingTexture = L"data\\pool\\coping\\Rust.jpg";
constexpr const wchar_t* kCopingDefaultTexture = L"data\\region\\paver222.jpg";
constexpr const wchar_t* kWallTexture = L"data\\retwall\\stone500.jpg";
constexpr const wchar_t* kVanishingTexture = L"data\\pool\\tile\\Tile347.jpg";
constexpr const wchar_t* kTileTexture = L"data\\pool\\tile\\Tile703.jpg";
constexpr const wchar_t* kFinishFolders =
    L"#material,data\\pool\\finish\\,data\\pool\\tile\\,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kCopingFolders =
    L"#material,data\\pool\\tile\\,data\\pool\\coping\\,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kWallFolders =
    L"#material,data\\pool\\tile\\,data\\pool\\finish\\,data\\retwall\\,data\\region\\";
constexpr const wchar_t* kVanishingFolders = L"#material,data\\pool\\tile\\,data\\pool\\finish\\,data\\retwall\\,"
                                             L"data\\region\\,data\\pool\\coping\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kTileFolders = L"#material,data\\pool\\tile\\";

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }

std::wstring FloatText(float v)
{
    // The longest float in this format has a sign, 39 digits, the point and six decimals, 47
    // characters in all, so 64 leaves room for the terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// A typed or stored number that is not finite leaves the value as it was.
void TakeNumber(const std::wstring& text, float& field)
{
    // Text that is no number reads as 0, which is finite and so is stored. "nan", "inf" and a
    // value too large for a float, such as "1e99", leave the field alone. The range given in a
    // property row is not applied here.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (std::isfinite(v))
        field = v;
}

// Integers read as the C library reads them: "2.7" is 2, text that is no number 0; values past
// the int range saturate rather than wrap.
int Integer(const std::wstring& text)
{
    const long long v = std::wcstoll(text.c_str(), nullptr, 10);
    // wcstoll already stops at the limits of long long, so the clamp gets a usable number even
    // from a very long run of digits. "3000000000" becomes 2147483647, where a plain cast would
    // turn it negative.
    return int(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}

// Any positive integer counts as true: "1" and "2" are true, while "0", "-1" and text that is no
// number are false.
bool Flag(const std::wstring& text) { return Integer(text) > 0; }

void SetUpViewMaterial(ViewMaterial& material, int base, const wchar_t* texture, const wchar_t* folders, int labelId,
                       int titleId)
{
    // InitDefaultProps passes the same base when it adds this material's rows, so the ids in the
    // table and the ids the material answers to have to stay in step.
    material.SetBaseId(base);
    // The 3D and the plan material start with the same picture. Draw compares the two textures to
    // decide whether the plan has a look of its own, so a new pool is drawn in plan with its
    // ordinary finish.
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->texture = texture;
        m->folderList = folders;
        m->label = Text(labelId);
        m->browserTitle = Text(titleId);
        m->classId = Pool::kClassId;
        m->UpdateUVTransform();
    }
    material.GetPlanTexture();
}

void SetUpMaterial(ObjectMaterial& m, int base, const wchar_t* texture, const wchar_t* folders, int titleId)
{
    m.baseId = base;
    m.classId = Pool::kClassId;
    m.folderList = folders;
    m.label = Text(6321);
    m.browserTitle = Text(titleId);
    m.materialKind = 2;
    m.RowFlags = 3;
    m.texture = texture;
    m.UpdateUVTransform();
}

Model* NewPoolModel() { return TheDesignHost().CreateModel(L"Pool"); }

// Rows shared by the default table and the pool's own list.
Prop GroupRow(int id, int textId, const wchar_t* open)
{
    return Prop(id, Text(textId), kPoolGroup, open, Pool::kClassName, {}, 0, 0);
}

Prop ListRow(int id, int value, int labelId, int choicesId)
{
    return Prop::MakeTyped(id, value, kPoolList, Text(labelId) + L"," + Text(choicesId), {});
}

} // namespace

// ---- Class table ----

PropList& Pool::DefaultProps()
{
    // One table shared by the whole class, made on the first call and empty until InitDefaultProps
    // has filled it.
    static PropList table;
    return table;
}

void Pool::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table marks the work as done, so repeated calls neither add the rows again nor
    // register the table twice.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Text(6438), Text(6496)), kPoolTitle, {}, {}, {}, 0, 0));
    // Object's own table has to be filled before the loop below copies from it. Its title row is
    // skipped so that it can't compete with the pool title set just above.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kPoolTitle)
            table.Set(row);
    table.Set(GroupRow(23, 6527, L"1"));
    ViewMaterial::AddDefaultProps(kFinishBase, kFinishTexture, kFinishFolders, Text(6275), Text(5343), table,
                                  kClassId, nullptr, nullptr, 120);
    table.Set(GroupRow(12, 6229, L"1"));
    table.Set(Prop::MakeFloat(13, kPoolLengthUnits, 0, 1, 0, 600, Text(6303), 0, 240));
    table.Set(Prop::MakeFloat(14, kPoolLengthUnits, 12, 1, 1, 24, Text(6422)));
    table.Set(Prop::MakeColor(15, 0xFFFFFFFFu, Text(7182)));
    table.Set(ListRow(16, 2, 9750, 9751));
    table.Set(Prop::MakeChoice(17, 0, Text(9994)));
    table.Set(Prop::MakeChoice(21, 1, Text(10521)));
    table.Set(Prop::MakeChoice(22, 1, Text(10522)));
    table.Set(Prop(18, Text(6286), kPoolToggle, L"0,2", {}, {}, 0, 0));
    table.Set(Prop(19, {}, kPoolShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(20, 0, kPoolCurveType, Text(6121), {}));
    table.Set(GroupRow(46, 6552, L"0"));
    ObjectMaterial::AddMaterialRow(kWallBase, kWallTexture, kWallFolders, Text(6321), Text(5336), table, kClassId, 2);
    table.Set(GroupRow(56, 6282, L"0"));
    ViewMaterial::AddDefaultProps(kCopingBase, kCopingDefaultTexture, kCopingFolders, Text(6321), Text(5345), table,
                                  kClassId, nullptr, nullptr, 120);
    table.Set(Prop(79, {}, kPoolDivider, {}, {}, {}, 0, 0));
    table.Set(ListRow(80, 2, 8408, 9233));
    table.Set(Prop::MakeFloat(81, kPoolLengthUnits, 3, 1, 0.5f, 8, Text(6303)));
    table.Set(Prop::MakeFloat(82, kPoolLengthUnits, 1, 1, 0, 8, Text(9234)));
    // Without these rows the table has no ids 85 to 100, which is why ApplyDefaults looks for a
    // row before it reads one.
    if (TheEdition().poolEdgeRows) {
        table.Set(GroupRow(84, 8414, L"0"));
        table.Set(Prop::MakeChoice(85, 1, Text(8565)));
        table.Set(Prop::MakeChoice(86, 1, Text(8566)));
        ObjectMaterial::AddMaterialRow(kVanishingBase, kVanishingTexture, kVanishingFolders, Text(6321), Text(5336),
                                       table, kClassId, 2);
        table.Set(Prop(96, {}, kPoolDivider, {}, {}, {}, 0, 0));
        table.Set(ListRow(97, 1, 8407, 8413));
        table.Set(Prop::MakeFloat(98, kPoolLengthUnits, 36, 1, 1, 600, Text(10019), 1, 240));
        table.Set(Prop::MakeFloat(99, kPoolLengthUnits, 3, 1, 1, 24, Text(10020)));
        // The tool's row shows one decimal where the pool's own shows none.
        table.Set(Prop::MakeFloat(100, 0, 1, 1, 1, 8, Text(10520)));
    }
    table.Set(GroupRow(102, 6279, L"0"));
    table.Set(Prop::MakeChoice(103, 1, Text(6512)));
    ObjectMaterial::AddMaterialRow(kTileBase, kTileTexture, kTileFolders, Text(6321), Text(5346), table, kClassId, 2);
    table.Set(Prop(113, {}, kPoolDivider, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeChoice(114, 1, Text(9330)));
    table.Set(Prop::MakeFloat(115, kPoolLengthUnits, 12, 1, 2, 12, Text(6287)));
    table.Set(GroupRow(116, 6283, L"0"));
    table.Set(Prop::MakeFloat(118, kPoolLengthUnits, 36, 0, 0, 600, Text(6515), 4, 240));
    // Registered last, when the table holds its full set of rows.
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Pool::Pool(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateDirtiesAccents | StateModelsStandOn | StateBlocksGrass | StateSnowPass, true);
    // The constructor gives the materials usable textures before any property table is applied, so
    // a pool that is loaded, or made without defaults, still has something to show.
    SetUpViewMaterial(finishMaterial, kFinishBase, kFinishTexture, kFinishFolders, 6275, 5343);
    SetUpViewMaterial(copingMaterial, kCopingBase, kCopingTexture, kCopingFolders, 6321, 5345);
    SetUpMaterial(wallMaterial, kWallBase, kWallTexture, kWallFolders, 5336);
    SetUpMaterial(vanishingMaterial, kVanishingBase, kVanishingTexture, kVanishingFolders, 5336);
    SetUpMaterial(tileMaterial, kTileBase, kTileTexture, kTileFolders, 5346);
    m_outline.edgeData = true;
    m_outline.mergeHoles = true;
    m_outline.autoOrient = true;
    // Channel 0 of each depth point is its depth, counted downwards from the elevation given to
    // Rebuild. The limits 0 and 600 are the same as those of property row 118.
    m_depth.heightChannel = 0;
    m_depth.heightsDown = true;
    m_depth.minHeight = 0.0f;
    m_depth.maxHeight = 600.0f;
    m_depth.autoOrient = false;
    water.owner = handle;
    m_model.Reset(static_cast<Resource*>(NewPoolModel()));
}

// The two mesh lists hold plain pointers that the pool owns, so they have to be freed by hand.
Pool::~Pool() { ClearGroundAndWater(); }

// Frees the meshes kept outside the model and empties both lists, so that a second call, from
// Rebuild or the destructor, finds nothing left to delete. Meshes inside the model are not
// touched.
void Pool::ClearGroundAndWater()
{
    for (ModelMesh* mesh : groundPatchMeshes)
        DeleteModelMesh(mesh);
    groundPatchMeshes.clear();
    for (ModelMesh* mesh : waterSurfaceMeshes)
        DeleteModelMesh(mesh);
    waterSurfaceMeshes.clear();
}

Model* Pool::GetModel() const { return static_cast<Model*>(m_model.Get()); }

void Pool::ApplyDefaults(const PropList& defaults)
{
    finishMaterial.ApplyProps(defaults);
    wallMaterial.ApplyProps(defaults);
    copingMaterial.ApplyProps(defaults);
    vanishingMaterial.ApplyProps(defaults);
    tileMaterial.ApplyProps(defaults);
    // Only a starting value: Rebuild works out the water level from the base, Height and the
    // coping.
    waterElevation = 0.0f;
    // A field whose row the table lacks keeps the value it has: a table without the edge
    // rows must not leave a pool with no tiers and no glass, below their ranges.
    auto number = [&](int id, float& field) {
        if (defaults.Find(id))
            TakeNumber(defaults.ValueOf(id), field);
    };
    // The field type is left open so that one lambda serves the signed fields and the unsigned
    // CopingType. The text is read as an int first and then cast to the type of the field.
    auto integer = [&](int id, auto& field) {
        if (defaults.Find(id))
            field = static_cast<std::remove_reference_t<decltype(field)>>(Integer(defaults.ValueOf(id)));
    };
    auto flag = [&](int id, auto& field) {
        if (defaults.Find(id))
            field = Integer(defaults.ValueOf(id)) > 0;
    };
    integer(80, CopingType);
    number(81, CopingHeight);
    number(82, CopingOverhang);
    number(14, WallWidth);
    integer(97, NegEdgeWater);
    flag(103, AddTile);
    flag(114, SingleTile);
    flag(85, NegEdgeUseWall);
    flag(86, NegEdgeEntireSurf);
    number(115, TileSize);
    // Unlike the fields around it, the colour doesn't keep its old value when the row is absent;
    // it goes back to 0xFFFFFFFF.
    WaterColor = defaults.Find(15) ? uint32_t(std::wcstoll(defaults.ValueOf(15).c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    number(13, Height);
    integer(16, WaterEffect);
    flag(17, AddSteam);
    number(98, GlassHeight);
    number(99, GlassThickness);
    integer(100, NumTiers);
    flag(21, UseOverlapTile);
    flag(22, UseOverlapFinish);
}

// Replaces the depth line with a straight one of even depth, running along X through the middle of
// the bounds. Bounds of 0 to 240 in X and 0 to 120 in Z give points at (0, 0, 60) and (240, 0,
// 60). With empty bounds both points fall on the origin, so the bounds should be set before the
// call.
void Pool::ResetDepthProfile(float depth)
{
    const Box3& b = bounds;
    const float midZ = Box3IsEmpty(b) ? 0.0f : (b.minZ + b.maxZ) * 0.5f;
    const float x0 = Box3IsEmpty(b) ? 0.0f : b.minX;
    const float x1 = Box3IsEmpty(b) ? 0.0f : b.maxX;
    m_depth.SetFromPoints(kIdentityMatrix, {{x0, 0, midZ}, {x1, 0, midZ}}, {CurvePoint::Spline, CurvePoint::Spline},
                          false);
    // The depth goes into data channel 0, not into the Y of the points; the depth shape turns it
    // into a height when it is rebuilt.
    for (Curve* curve : m_depth.curves)
        for (CurvePoint& p : curve->points)
            p.data[0] = depth;
    MarkChanged(1);
}

// Turns a drawn shape into this pool's outline. The order matters: the copy comes first, defaults
// next, then the transform is baked and the outline sampled, because ResetDepthProfile needs the
// bounds taken from those sampled points. It also calls MarkChanged, so no separate call is needed
// here.
void Pool::AssignShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_outline.CopyFrom(shape, m_outline.slot);
    // Set again after the copy, so that the outline works in these modes whatever the source shape
    // used.
    m_outline.edgeData = true;
    m_outline.mergeHoles = true;
    // The first curve is closed even if it was drawn open. An empty shape has no such curve, hence
    // the test.
    if (!m_outline.curves.empty())
        m_outline.curves[0]->SetClosed(true, true);
    // Channel 1 of the points is kept when the source is another pool. From any other class it is
    // set to 1, the low end of the 1 to 6 range that CyclePointFlag steps through outside edit
    // mode 2.
    if (sourceClassId != kClassId)
        for (Curve* curve : m_outline.curves)
            for (CurvePoint& p : curve->points)
                p.data[1] = 1.0f;
    if (defaults)
        ApplyDefaults(*defaults);
    m_outline.BakeTransform();
    m_outline.Rebuild(kPoolDropToHeight, 0.0f);
    // These are the bare outline bounds. Rebuild later widens them by the wall and coping, so
    // taking them from there would make the depth line overshoot the pool.
    bounds = m_outline.poly.GetBounds();
    ResetDepthProfile(36.0f);
}

// ---- Properties ----

void Pool::ListProperties(PropList& props) const
{
    // A list that already holds rows keeps the title it has.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Text(6445), Text(6496)), kPoolTitle, {}, {}, {}, 0, 0));
    props.Set(GroupRow(23, 6527, L"1"));
    finishMaterial.GetProps(props);
    props.Set(GroupRow(12, 6229, L"1"));
    props.Set(Prop::MakeFloat(13, kPoolLengthUnits, Height, 1, 0, 600, Text(6303), 0, 240));
    props.Set(Prop::MakeFloat(14, kPoolLengthUnits, WallWidth, 1, 1, 24, Text(6422)));
    props.Set(Prop::MakeColor(15, WaterColor, Text(7182)));
    props.Set(ListRow(16, WaterEffect, 9750, 9751));
    props.Set(Prop::MakeChoice(17, AddSteam ? 1 : 0, Text(9994)));
    props.Set(Prop::MakeChoice(21, UseOverlapTile ? 1 : 0, Text(10521)));
    props.Set(Prop::MakeChoice(22, UseOverlapFinish ? 1 : 0, Text(10522)));
    props.Set(Prop(18, Text(6286), kPoolToggle, L"0,2", {}, {}, 0, 0));
    props.Set(Prop(19, {}, kPoolShapeOptions, {}, {}, {}, 0, 0));
    // The type is read from the points themselves, so the row follows the outline and no separate
    // field has to be kept in step with it.
    props.Set(Prop::MakeTyped(20, m_outline.GetCommonPointType(false), kPoolCurveType, Text(6121), {}));
    props.Set(GroupRow(46, 6552, L"1"));
    wallMaterial.GetProps(props);
    props.Set(GroupRow(56, 6282, L"0"));
    copingMaterial.GetProps(props);
    props.Set(Prop(79, {}, kPoolDivider, {}, {}, {}, 0, 0));
    props.Set(ListRow(80, int(CopingType), 8408, 9233));
    props.Set(Prop::MakeFloat(81, kPoolLengthUnits, CopingHeight, 1, 0.5f, 8, Text(6303)));
    props.Set(Prop::MakeFloat(82, kPoolLengthUnits, CopingOverhang, 1, 0, 8, Text(9234)));
    props.Set(Prop(83, L"#9313", kPoolToggle, {}, {}, {}, 0, 0));
    if (TheEdition().poolEdgeRows) {
        props.Set(GroupRow(84, 8414, L"0"));
        props.Set(Prop::MakeChoice(85, NegEdgeUseWall ? 1 : 0, Text(8565)));
        props.Set(Prop::MakeChoice(86, NegEdgeEntireSurf ? 1 : 0, Text(8566)));
        vanishingMaterial.GetProps(props);
        props.Set(Prop(96, {}, kPoolDivider, {}, {}, {}, 0, 0));
        props.Set(ListRow(97, NegEdgeWater, 8407, 8413));
        props.Set(Prop::MakeFloat(98, kPoolLengthUnits, GlassHeight, 1, 1, 600, Text(10019), 1, 240));
        props.Set(Prop::MakeFloat(99, kPoolLengthUnits, GlassThickness, 1, 1, 24, Text(10020)));
        props.Set(Prop::MakeFloat(100, 0, float(NumTiers), 0, 1, 8, Text(10520)));
        props.Set(Prop(101, L"#8406", kPoolToggle, {}, {}, {}, 0, 0));
    }
    props.Set(GroupRow(102, 6279, L"0"));
    props.Set(Prop::MakeChoice(103, AddTile ? 1 : 0, Text(6512)));
    tileMaterial.GetProps(props);
    props.Set(Prop(113, {}, kPoolDivider, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(114, SingleTile ? 1 : 0, Text(9330)));
    props.Set(Prop::MakeFloat(115, kPoolLengthUnits, TileSize, 1, 2, 12, Text(6287)));
    props.Set(GroupRow(116, 6283, L"0"));
    props.Set(Prop(117, L"#6502", kPoolToggle, {}, {}, {}, 0, 0));
    Prop depthType = Prop::MakeTyped(119, m_depth.GetCommonPointType(false), kPoolCurveType, Text(6121), L"0,0");
    props.Set(depthType);
    // When the points differ in depth this is the marker kMixedData rather than a depth;
    // SetProperty makes allowance for the same marker.
    props.Set(Prop::MakeFloat(118, kPoolLengthUnits, m_depth.GetCommonPointData(0, false), 0, 0, 600, Text(6515), 4,
                              240));
    props.Set(GroupRow(120, 1928, L"0"));
    const UiTheme* theme = GetUiTheme();
    const bool dark = theme && theme->themeIndex == 2;
    std::wstring info[6];
    // The figures exist only between a Calculate and the next Rebuild or reset. Without them the
    // info rows are still listed, with empty text.
    if (const PoolCalcResults* r = calcResults.get()) {
        // A figure of zero or less is shown as an empty row rather than as 0.
        const auto shown = [](int kind, float value) { return value > 0 ? FormatValue(kind, value, 1) : std::wstring(); };
        info[0] = shown(kValueArea, r->waterArea);
        info[1] = shown(kValueLength, r->waterPerimeter);
        // The same volume is formatted twice, first as a solid and then, in brackets, as a liquid
        // measure. The outer test keeps an empty pair of brackets from being shown.
        if (r->waterVolume > 0)
            info[2] = shown(kValueVolume, r->waterVolume) + L" (" + shown(kValueLiquidVolume, r->waterVolume) + L")";
        info[3] = shown(kValueArea, r->finishArea);
        info[4] = shown(kValueArea, r->copingArea);
        info[5] = shown(kValueArea, r->tileArea);
    }
    props.Set(Prop(121, info[0], kPoolStatic, Text(8568), std::to_wstring(dark ? 9267255 : 16767656), {}, 0, 0));
    props.Set(Prop(122, info[1], kPoolStatic, Text(8569), std::to_wstring(dark ? 3702406 : 10813439), {}, 0, 0));
    props.Set(Prop(123, info[2], kPoolStatic, Text(8570), {}, {}, 0, 0));
    props.Set(Prop(124, info[3], kPoolStatic, Text(8447), {}, {}, 0, 0));
    props.Set(Prop(125, info[4], kPoolStatic, Text(8446), {}, {}, 0, 0));
    props.Set(Prop(126, info[5], kPoolStatic, Text(6517), {}, {}, 0, 0));
    props.Set(Prop(127, L"#8445", kPoolButton, {}, {}, {}, 0, 0));
}

// Offers the id to each material first, then to the pool's own rows. A handled change ends in
// MarkChanged(1); an unknown id, or a value that a shape refuses, returns early and so causes no
// rebuild.
void Pool::SetProperty(int id, const std::wstring& value)
{
    // Each SetProp reports whether the id was its own, and the chain stops at the first one that
    // takes it.
    if (finishMaterial.SetProp(id, value, nullptr) || wallMaterial.SetProp(id, value, nullptr) ||
        vanishingMaterial.SetProp(id, value, nullptr) || copingMaterial.SetProp(id, value, nullptr) ||
        tileMaterial.SetProp(id, value, nullptr)) {
        // The meshes show the new picture at once; the rebuild that follows makes them again.
        if (Model* model = GetModel(); model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, true, 0);
            for (ModelMesh* mesh : meshes) {
                if (!mesh)
                    continue;
                const ObjectMaterial* source = nullptr;
                // Each mesh carries its role in material.type, and the role decides which material
                // it copies. Coping type 3 is faced with the wall material, and the vanishing edge
                // is too while NegEdgeUseWall is set. A mesh with another role has no source here
                // and keeps its texture.
                switch (mesh->material.type) {
                case kCopingKind:
                case kRoughCutKind:
                    source = CopingTypeInUse() == 3 ? &wallMaterial : &copingMaterial.material3D;
                    break;
                case kTileKind: source = &tileMaterial; break;
                case kFinishKind:
                case kFloorKind: source = &finishMaterial.material3D; break;
                case kWallKind: source = &wallMaterial; break;
                case kVanishingKind: source = NegEdgeUseWall ? &wallMaterial : &vanishingMaterial; break;
                default: break;
                }
                if (source)
                    mesh->material.SetTexture(*source, -1);
            }
        }
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 13: TakeNumber(value, Height); break;
    case 14: TakeNumber(value, WallWidth); break;
    // Read with wcstoll because a colour with a high alpha doesn't fit an int: "4294967295" gives
    // 0xFFFFFFFF here, whereas Integer would stop at 0x7FFFFFFF.
    case 15: WaterColor = uint32_t(std::wcstoll(value.c_str(), nullptr, 10)); break;
    case 16: WaterEffect = Integer(value); break;
    case 17: AddSteam = Flag(value); break;
    case 20:
        if (!m_outline.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 21: UseOverlapTile = Flag(value); break;
    case 22: UseOverlapFinish = Flag(value); break;
    case 80: CopingType = uint32_t(Integer(value)); break;
    case 81: TakeNumber(value, CopingHeight); break;
    case 82: TakeNumber(value, CopingOverhang); break;
    case 85: NegEdgeUseWall = Flag(value); break;
    case 86: NegEdgeEntireSurf = Flag(value); break;
    case 97: NegEdgeWater = Integer(value); break;
    case 98: TakeNumber(value, GlassHeight); break;
    case 99: TakeNumber(value, GlassThickness); break;
    case 100: NumTiers = Integer(value); break;
    case 103: AddTile = Flag(value); break;
    case 114: SingleTile = Flag(value); break;
    case 115: TakeNumber(value, TileSize); break;
    case 118: {
        const float v = std::wcstof(value.c_str(), nullptr);
        // Every depth point at this depth already: nothing to mark.
        const float common = m_depth.GetCommonPointData(0, false);
        // With every point at 36, entering "36" changes nothing and returns. With points at 36 and
        // 60 the common value is kMixedData, so "36" goes on and levels them all. A value that is
        // not finite is dropped before it can reach the shape.
        if (!std::isfinite(v) || (common != Shape::kMixedData && std::fabs(common - v) < 1e-5f) ||
            !m_depth.SetPointData(0, v, false, false))
            return;
        break;
    }
    case 119:
        if (!m_depth.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

// The reverse of SetProperty, with the same ids and the materials asked first. An id that nobody
// knows leaves the caller's text unchanged.
void Pool::GetProperty(int id, std::wstring& value) const
{
    if (finishMaterial.GetProp(id, value, nullptr) || wallMaterial.GetProp(id, value, nullptr) ||
        vanishingMaterial.GetProp(id, value, nullptr) || copingMaterial.GetProp(id, value, nullptr) ||
        tileMaterial.GetProp(id, value, nullptr))
        return;
    auto flag = [](bool b) { return std::wstring(b ? L"1" : L"0"); };
    switch (id) {
    case 13: value = FloatText(Height); break;
    case 14: value = FloatText(WallWidth); break;
    case 15: value = std::to_wstring(WaterColor); break;
    case 16: value = std::to_wstring(WaterEffect); break;
    case 17: value = flag(AddSteam); break;
    case 20: {
        // The call needs a place for per-point records, but this method hands back just the text.
        std::vector<PointTypeRecord> records;
        m_outline.GetCurveTypeProperty(false, value, records);
        break;
    }
    case 21: value = flag(UseOverlapTile); break;
    case 22: value = flag(UseOverlapFinish); break;
    case 80: value = std::to_wstring(int(CopingType)); break;
    case 81: value = FloatText(CopingHeight); break;
    case 82: value = FloatText(CopingOverhang); break;
    case 85: value = flag(NegEdgeUseWall); break;
    case 86: value = flag(NegEdgeEntireSurf); break;
    case 97: value = std::to_wstring(NegEdgeWater); break;
    case 98: value = FloatText(GlassHeight); break;
    case 99: value = FloatText(GlassThickness); break;
    case 100: value = std::to_wstring(NumTiers); break;
    case 103: value = flag(AddTile); break;
    case 114: value = flag(SingleTile); break;
    case 115: value = FloatText(TileSize); break;
    case 118: {
        std::vector<float> records;
        m_depth.GetDataProperty(0, false, value, records);
        break;
    }
    case 119: {
        std::vector<PointTypeRecord> records;
        m_depth.GetCurveTypeProperty(false, value, records);
        break;
    }
    default: break;
    }
}

// ---- Keys ----

void Pool::Save(PersistStream& stream)
{
    // Load looks for these same key names, so a key changed here has to be changed there as well.
    Object::Save(stream);
    auto number = [&](const wchar_t* key, float v) { stream.WriteValue(key, FloatToText(v, 0)); };
    stream.WriteInt(L"PFVersion", kVersion);
    finishMaterial.Save(stream);
    copingMaterial.Save(stream);
    tileMaterial.Save(stream);
    stream.WriteUnsigned(L"CopingType", CopingType);
    stream.WriteInt(L"AddTile", AddTile ? 1 : 0);
    number(L"TileSize", TileSize);
    // Stored with red and blue exchanged, as the design files have always kept it.
    const uint32_t c = WaterColor;
    // Alpha and green stay in place while the outer two colour bytes trade places: 0xFF112233 is
    // written as 0xFF332211. The swap undoes itself, so Load can use the same expression.
    stream.WriteUnsigned(L"WaterColor", (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu));
    m_depth.Save(stream);
    m_outline.Save(stream);
    wallMaterial.Save(stream);
    number(L"Height", Height);
    stream.WriteInt(L"NegEdgeWater", NegEdgeWater);
    number(L"WallWidth", WallWidth);
    stream.WriteInt(L"WaterEffect", WaterEffect);
    stream.WriteInt(L"NegEdgeUseWall", NegEdgeUseWall ? 1 : 0);
    stream.WriteInt(L"NegEdgeEntireSurf", NegEdgeEntireSurf ? 1 : 0);
    vanishingMaterial.Save(stream);
    number(L"CopingHeight", CopingHeight);
    number(L"CopingOverhang", CopingOverhang);
    stream.WriteInt(L"SingleTile", SingleTile ? 1 : 0);
    stream.WriteInt(L"AddSteam", AddSteam ? 1 : 0);
    number(L"GlassHeight", GlassHeight);
    number(L"GlassThickness", GlassThickness);
    stream.WriteInt(L"NumTiers", NumTiers);
    stream.WriteInt(L"UseOverlapTile", UseOverlapTile ? 1 : 0);
    stream.WriteInt(L"UseOverlapFinish", UseOverlapFinish ? 1 : 0);
}

// Reads the keys written by Save and decides field by field what a missing key means. Some fields
// keep their current value, others take a fixed one, and those fixed values needn't match the
// defaults of a new pool: WaterEffect becomes 0 here, but 2 in the default table.
void Pool::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"PFVersion");
    // A number that is missing or not finite takes the value a pool without the key had.
    auto number = [&](const wchar_t* key, float& field, float missing) {
        float v = 0.0f;
        field = stream.ReadFloat(key, v) && std::isfinite(v) ? v : missing;
    };
    auto integer = [&](const wchar_t* key, int missing) {
        int32_t v = 0;
        return stream.ReadInt(key, v) ? int(v) : missing;
    };
    // A missing key leaves the field as it stands, unlike number and integer, which replace it.
    auto flag = [&](const wchar_t* key, bool& field) {
        int32_t v = 0;
        if (stream.ReadInt(key, v))
            field = v > 0;
    };
    finishMaterial.Load(stream);
    copingMaterial.Load(stream);
    tileMaterial.Load(stream);
    uint32_t copingType = 0;
    if (!stream.ReadUnsigned(L"CopingType", copingType))
        copingType = 0;
    flag(L"AddTile", AddTile);
    number(L"TileSize", TileSize, 0.0f);
    uint32_t c = 0;
    if (!stream.ReadUnsigned(L"WaterColor", c))
        c = 0;
    WaterColor = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    m_depth.Load(stream);
    m_outline.Load(stream);
    // Set after the load, so that the modes hold whatever the stream brought in.
    m_outline.edgeData = true;
    m_outline.mergeHoles = true;
    wallMaterial.Load(stream);
    number(L"Height", Height, 0.0f);
    const int negEdgeWater = integer(L"NegEdgeWater", 1);
    number(L"WallWidth", WallWidth, 12.0f);
    const int waterEffect = integer(L"WaterEffect", 0);
    flag(L"NegEdgeUseWall", NegEdgeUseWall);
    flag(L"NegEdgeEntireSurf", NegEdgeEntireSurf);
    vanishingMaterial.Load(stream);
    number(L"CopingHeight", CopingHeight, 2.0f);
    number(L"CopingOverhang", CopingOverhang, 0.0f);
    SingleTile = integer(L"SingleTile", 1) > 0;
    AddSteam = integer(L"AddSteam", 0) > 0;
    // Missing or non-finite glass sizes keep the values the pool already has, so they don't fall
    // to 0, which is below the range of their rows.
    float glass = 0.0f;
    if (stream.ReadFloat(L"GlassHeight", glass) && std::isfinite(glass))
        GlassHeight = glass;
    if (stream.ReadFloat(L"GlassThickness", glass) && std::isfinite(glass))
        GlassThickness = glass;
    NumTiers = integer(L"NumTiers", 1);
    UseOverlapTile = integer(L"UseOverlapTile", 0) > 0;
    UseOverlapFinish = integer(L"UseOverlapFinish", 0) > 0;
    WaterEffect = waterEffect;
    CopingType = copingType;
    NegEdgeWater = negEdgeWater;
    // In an edition with this limit, a point stored with 4 in channel 1 comes back as 1; values of
    // 1 or less are unchanged.
    if (TheEdition().limitPoolPointData)
        for (Curve* curve : m_outline.curves)
            for (CurvePoint& p : curve->points)
                p.data[1] = std::min(p.data[1], 1.0f);
    MarkChanged(1);
}

// ---- Placement ----

float Pool::FindBaseElevation(float& lowestGround, ObjectHandle& deckingOut) const
{
    // Finds what the pool stands on. If decking encloses the whole outline, its top is the base;
    // otherwise the base is the highest ground under the outline, so that no sampled point of the
    // rim lies below the terrain. Both outputs are set first, so they hold usable values even when
    // the outline is empty and the result is 0.
    deckingOut = kNoHandle;
    lowestGround = 0.0f;
    const std::vector<Vec3>& points = m_outline.poly.points;
    if (points.empty())
        return 0.0f;
    const Box3 own = m_outline.poly.GetBounds();
    const PoolDecking* best = nullptr;
    if (ObjectListOwner* owner = ListOwner()) {
        for (Object* o : owner->Objects()) {
            if (!o || o == this || !o->IsKindOf(PoolDecking::kClassId) || o->HasState(StateRemoved))
                continue;
            const PoolDecking* deck = static_cast<const PoolDecking*>(o);
            // Decks whose box misses the outline are passed over before the costlier point tests.
            const Box3 b = deck->GetBounds3D();
            if (Box3IsEmpty(b) || b.maxX < own.minX || b.minX > own.maxX || b.maxZ < own.minZ || b.minZ > own.maxZ)
                continue;
            const std::vector<Vec3>* deckOutline = deck->SampledOutline();
            if (!deckOutline || deckOutline->size() < 3)
                continue;
            // One sampled outline point outside the deck is enough to reject it. The box is
            // widened by 0.01 for rounding, but the polygon test has to pass as well.
            bool inside = true;
            for (const Vec3& p : points)
                if (p.x < b.minX - 0.01f || p.x > b.maxX + 0.01f || p.z < b.minZ - 0.01f || p.z > b.maxZ + 0.01f ||
                    !PointInPolygonXZ(*deckOutline, {p.x, p.z})) {
                    inside = false;
                    break;
                }
            // Where several decks enclose the pool, the one with the highest top wins.
            if (inside && (!best || deck->TopElevation() > best->TopElevation()))
                best = deck;
        }
    }
    if (best) {
        deckingOut = best->Handle();
        // On decking the ground below plays no part. kNone is also the starting value of the
        // search for the lowest point further down, so in Rebuild's minimum it gives way to real
        // elevations.
        lowestGround = kNone;
        return best->TopElevation();
    }
    float highest = -kNone;
    float lowest = kNone;
    for (const Vec3& p : points) {
        // Without a terrain the ground counts as level at 0. With ground at 2, 5 and 3 under the
        // points, the method returns 5 and reports 2 as the lowest.
        const float h = Terrain::Current ? Terrain::Current->GetGridHeightAt(p) : 0.0f;
        highest = std::max(highest, h);
        lowest = std::min(lowest, h);
    }
    lowestGround = lowest;
    return highest;
}

// Derives elevations and bounds from the shapes and fields. The outline is sampled twice: first at
// height 0, because FindBaseElevation needs its points, and again once the top is known. With a
// base of 10, Height 6 and coping 3 high, the top is 16 and the water lies at 11; without coping
// it lies at 14.
void Pool::Rebuild()
{
    splashPoints.points.clear();
    linkedWater.clear();
    ReleaseObjectEffects(nullptr, this);
    m_outline.Rebuild(kPoolDropToHeight, 0.0f);
    perimeter = m_outline.poly.GetPlanLength();
    float lowestGround = 0.0f;
    ObjectHandle decking = kNoHandle;
    const float base = FindBaseElevation(lowestGround, decking);
    topElevation = base + Height;
    waterElevation = topElevation - 2.0f;
    if (CopingTypeInUse() != 0)
        waterElevation -= CopingHeight;
    m_outline.Rebuild(kPoolDropToHeight, topElevation);
    m_depth.Rebuild(kPoolDropToHeight, topElevation);
    // While the user is editing, only the shapes and the top and water levels follow along. The
    // bounds, meshes and lowest elevations stay as the last full rebuild left them.
    if (IsEditing())
        return;
    hostDecking = decking;
    float maxDepth = 0.0f;
    // The depth line has just been rebuilt from topElevation downwards, so the distance from the
    // top to its lowest point is the greatest depth. A line with no points gives 0, which puts the
    // floor at the top.
    for (const Vec3& p : m_depth.poly.points)
        maxDepth = std::max(maxDepth, topElevation - p.y);
    const float floor = topElevation - maxDepth;
    floorLessOne = floor - 1.0f;
    // Takes in the ground as well as the floor, so a shallow pool on a slope still reaches down to
    // the lowest ground under its outline.
    lowestElevation = std::min({base, floorLessOne, lowestGround});
    rebuildLowest = lowestElevation;
    // In a very shallow pool the fixed drop below the rim could put the water under the floor, so
    // the floor is its lower limit.
    waterElevation = std::max(waterElevation, floor);
    ClearGroundAndWater();
    bounds = m_outline.poly.points.empty() ? kEmptyBox3 : m_outline.poly.GetBounds();
    if (!Box3IsEmpty(bounds)) {
        // Walls and coping stand outside the outline. An overhang of 1 and a wall of 12 widen the
        // box by 15 on each side, with 2 of that to spare.
        const float grow = CopingOverhang + WallWidth + 2.0f;
        bounds.minX -= grow;
        bounds.maxX += grow;
        bounds.minZ -= grow;
        bounds.maxZ += grow;
        bounds.minY = lowestElevation - 0.5f;
        bounds.maxY = topElevation + 0.5f;
    }
    if (Model* model = GetModel())
        model->ResetParts();
    // The figures describe the old shape, so they are dropped and the info rows go blank until the
    // next Calculate.
    calcResults.reset();
}

// The results are kept in the pool, so that the info rows can show them and Draw can mark them
// while the pool is selected. The previous set is freed before the new one is made.
void Pool::Calculate()
{
    calcResults.reset();
    calcResults = std::make_unique<PoolCalcResults>(this);
    calcResults->Compute();
}

// The outline and the depth line have to move together, otherwise the depths would end up under a
// different part of the pool.
void Pool::TransformShape(const Mat4& matrix)
{
    m_outline.Transform(matrix);
    m_depth.Transform(matrix);
    MarkChanged(1);
}

// Gathers the floor meshes on the first call and keeps them. RemoveAccentLinks empties the list,
// and the next call fills it again. The pool keeps ownership of the list it returns.
SurfaceTriangleList* Pool::GetAccentMeshes()
{
    if (accentSurface.Empty())
        accentSurface.AddModelMeshes(GetModel(), kFloorKind);
    return &accentSurface;
}

bool Pool::AddAccentLink(AccentLink* link) { return link && accents.InsertSorted(link); }

void Pool::FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const
{
    // An object that is not an accent is passed on as null.
    accents.FindAccent(accent && accent->IsKindOf(ClassIds::Accent) ? accent : nullptr, out);
}

void Pool::RemoveAccentLinks(Object* accent)
{
    accents.RemoveAccent(accent);
    accentSurface.DeleteAll();
}

std::unique_ptr<PropDlg> Pool::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PoolPropDlg>(selection);
}

// Computes fresh figures for the list and then discards them; if they were kept, Draw would show
// them over a selected pool.
void Pool::AddToMaterialList()
{
    Calculate();
    calcResults->AddMaterialListRows();
    calcResults.reset();
}

// Replaces the transform of both shapes outright, while TransformShape applies a matrix to them.
void Pool::SetTransform(const Mat4& matrix)
{
    m_outline.transform = matrix;
    m_depth.transform = matrix;
    MarkChanged(1);
}

// The Y of the pivot is Height, measured from the base, and not an elevation. Translate reads the
// moved Y back as Height, so the two have to agree.
Vec3 Pool::GetMovePivot() const
{
    if (Box3IsEmpty(bounds))
        return {0, Height, 0};
    return {(bounds.minX + bounds.maxX) * 0.5f, Height, (bounds.minZ + bounds.maxZ) * 0.5f};
}

// A sideways move is left to Object. A height-only move changes nothing but Height, held between 0
// and 600: a position of 5 with an offset of -8 gives 0, and 590 with 20 gives 600.
void Pool::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    if (!PoolOutlineObject::FiniteMove(position, offset))
        return;
    if (!heightOnly) {
        Object::Translate(reference, position, offset, false, snap);
        return;
    }
    const float before = Height;
    Height = std::clamp(position.y + offset.y, 0.0f, 600.0f);
    // Snapping pulls a small height to exactly 0, level with the deck or ground the pool stands
    // on.
    if (snap && std::fabs(Height) < Box3SnapTolerance(bounds))
        Height = 0.0f;
    // A drag that stays against a limit leaves the height unchanged and so doesn't cause a
    // rebuild.
    if (Height != before)
        MarkChanged(1);
}

void Pool::CyclePointFlag(int channel, int id)
{
    // In edit mode 2 the value steps between 0 and 1, otherwise between 1 and 6.
    if (editMode == 2)
        m_outline.CyclePointData(channel, id, 0.0f, 1.0f);
    else
        m_outline.CyclePointData(channel, id, 1.0f, 6.0f);
    MarkChanged(1);
}

Rect2 Pool::GetViewRect() const { return OutlineViewRect(m_outline.poly); }

std::wstring Pool::GetDescription(int& nameId) const
{
    nameId = 6496;
    return {};
}

void Pool::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

void Pool::ContributeToZezavScene(ZezavSceneParts& scene) const
{
    Object::ContributeToZezavScene(scene);
    for (const std::unique_ptr<Water>& element : water.elements)
        if (element)
            element->AddMeshesTo(scene.extraMeshes);
    // An outline for clipping is added only for a pool that reaches below elevation 0. The scene
    // gets a plain pointer, so outerSolid has to outlive its use there.
    if (!Box3IsEmpty(bounds) && bounds.minY < 0.0f && outerSolid)
        scene.clipOutlines.push_back(outerSolid.get());
}

// ---- Picking ----

namespace {

// Where the ray, carried on by the allowance, meets the water plane inside the outline.
bool WaterHit(const Pool& pool, const PickQuery& query, Vec3& hit, float& allowance)
{
    const std::vector<Vec3>& outline = pool.Outline().poly.points;
    // The model can stick out past the pool's own bounds, so the box used for the quick rejection
    // covers both.
    Box3 box = pool.bounds;
    if (Model* model = pool.GetModel(); model && model->Root()) {
        const Box3 b = model->GetBounds();
        if (!Box3IsEmpty(b)) {
            Box3Extend(box, Box3Min(b));
            Box3Extend(box, Box3Max(b));
        }
    }
    if (outline.size() < 3 || Box3IsEmpty(box) ||
        !RayIntersectBox(box, query.Start, query.Dir, query.Length, nullptr, 0.01f))
        return false;
    // Below coping the water lies CopingHeight + 2 under the top. Dividing that drop by the
    // downward slope gives the length needed along the ray, and 12 is added to spare. With coping
    // 3 high, a ray straight down gets 17; a level one is held to the 0.01 slope and gets 512.
    allowance = (pool.CopingHeight + 2.0f) / std::max(-query.Dir.y, 0.01f) + 12.0f;
    const Vec3 end = query.End + query.Dir * allowance;
    const float rise = end.y - query.Start.y;
    if (rise == 0.0f || !std::isfinite(rise))
        return false;
    // The share of the lengthened ray at which it crosses the water. From 100 straight down to 0,
    // with an allowance of 17, the rise is -117; water at 22 gives -78 / -117, about 0.67.
    const float t = (pool.waterElevation - query.Start.y) / rise;
    // Written as a negated test so that a result that is not a number is turned away too.
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    hit = query.Start + (end - query.Start) * t;
    return PointInPolygonXZ(outline, Vec2{hit.x, hit.z});
}

} // namespace

// Returns the distance to the water less the allowance, so that the extra reach given to the ray
// doesn't count against the water when distances are compared. The result can be negative; a miss
// gives kNone.
float Pool::IntersectWaterSurface(const PickQuery& query) const
{
    Vec3 hit{};
    float allowance = 0.0f;
    if (!WaterHit(*this, query, hit, allowance))
        return kNone;
    return Length(hit - query.Start) - allowance;
}

// Tries the water first, because it covers the floor and walls below it. Modes 1, 7 and 8, and a
// pool without a water effect, go straight to the solid parts.
void Pool::IntersectRay(PickQuery& query)
{
    Vec3 hit{};
    float allowance = 0.0f;
    if (query.Mode != 1 && query.Mode != 7 && query.Mode != 8 && WaterEffectInUse() != 0 &&
        WaterHit(*this, query, hit, allowance) && query.HitDist > 0.0f && query.Length > 0.0f) {
        const bool wantsWater = (query.Flags & 8u) != 0;
        // The ripple surface is noted only if this hit was accepted, so a nearer hit found earlier
        // keeps its own data.
        if (PickQuery::RecordHit(query, this, hit, {0, 1, 0}, 0.0f, -1, wantsWater ? 5 : 0) && wantsWater)
            query.HitWater = water.FirstRippleSurface();
        // A ray that meets the water ends here, even if the hit was not accepted; the model behind
        // the water is not tested.
        return;
    }
    // Mode 1 looks at the outline's edges before the model is picked.
    if (query.Mode == 1)
        PickPoolEdge(m_outline, query, this);
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

// ---- Drawing ----

void Pool::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetModel();
    // Any view kind other than 0 draws the solid model; kind 0 is the plan, put together from
    // separate layers.
    if (context->viewKind != 0) {
        if (model)
            model->Draw(this);
        if (context->purpose & 0x23Bu) {
            for (ModelMesh* mesh : groundPatchMeshes)
                if (mesh)
                    mesh->Draw(this, GetModel(), nullptr, kIdentityMatrix, 9999998.0f);
            water.Draw();
            // Glass walls show the water's caustic light where the water moves enough for it.
            auto* caustics =
                g_Device && WaterEffectInUse() >= 2
                    ? dynamic_cast<CausticsMeshShader*>(g_Device->GetShader(kPoolCausticsSlot))
                    : nullptr;
            if (caustics)
                for (const ModelMesh* mesh : glassMeshes)
                    if (mesh && mesh->data && mesh->data->gpu)
                        caustics->Add(*mesh->data->gpu);
        }
    } else {
        // The plan has a look of its own only when that option is on and its picture really
        // differs from the 3D one.
        const bool customPlan = finishMaterial.CustomView &&
                                finishMaterial.planMaterial.texture != finishMaterial.material3D.texture;
        if (model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, true, 0);
            const float depth = context->eye.y;
            for (ModelMesh* mesh : meshes) {
                if (!mesh)
                    continue;
                const uint32_t kind = mesh->material.type;
                // Coping is drawn either way. With a plan look of its own, the tile, wall and
                // vanishing meshes take the finish material and the floor is left out; without
                // one, the floor is drawn and those meshes are left out.
                if (kind == kCopingKind)
                    QueueViewMaterialDraw(this, mesh, copingMaterial, bounds, depth, nullptr, nullptr);
                else if ((kind == kTileKind || kind == kWallKind || kind == kVanishingKind) && customPlan)
                    QueueViewMaterialDraw(this, mesh, finishMaterial, bounds, depth, nullptr, nullptr);
                else if (kind == kFloorKind && !customPlan)
                    QueueViewMaterialDraw(this, mesh, finishMaterial, bounds, depth, nullptr, nullptr);
            }
        }
        if (planFill)
            DrawPlanFill(context->eye.y - topElevation);
        // Plan depth is measured down from the eye, and the lines lie 1 above the top so that they
        // come out over the fill. With the eye at 1000 and the top at 16, the fill is at 984 and
        // the lines at 983.
        const float lineDepth = context->eye.y - (topElevation + 1.0f);
        if (finishLine)
            finishLine->Draw(finishMaterial.PlanLineStyle, lineDepth);
        if (copingLine)
            copingLine->Draw(copingMaterial.PlanLineStyle, lineDepth);
    }
    accents.Draw(&finishMaterial, topElevation + 1.0f);
    // The figures last as long as the selection: the first drawing after the pool is deselected
    // throws them away.
    if (calcResults) {
        if (IsSelected())
            calcResults->Draw();
        else
            calcResults.reset();
    }
    if (context->viewKind != 0 || !ShowsEditOverlay())
        return;
    // Modes 2 and 3 work on single points, so a plain grey edge with markers stands in for the
    // usual outline. Mode 4 shows the depth line, and the remaining modes show the outline.
    if (IsSelected() && (editMode == 2 || editMode == 3)) {
        m_outline.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
        m_outline.DrawPointMarkers();
        return;
    }
    if (editMode != 4)
        m_outline.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                           HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &finishMaterial);
    else
        m_depth.DrawPlan(ShapeViewState::Current().editPoints, false, HasState(StateHighlighted) ? 1 : 0,
                         0xFFFFFFFFu, 0.0f);
}

void Pool::DrawPlanFill(float depth) const
{
    auto* shapes = g_Device ? dynamic_cast<PlanShapeShader*>(g_Device->GetShader(PlanShapeShader::kSlot)) : nullptr;
    if (!shapes || !planFill)
        return;
    // The finish's own plan picture, faded by its plan transparency.
    ResourceRef picture(static_cast<Resource*>(TheDesignHost().LoadTexture(finishMaterial.planMaterial.texture, 4)));
    const Texture* texture = static_cast<const Texture*>(picture.Get());
    // If the picture can't be loaded, plain white takes its place, so the fill still shows at its
    // proper transparency.
    if (!texture || !texture->view)
        texture = DefaultTextures::Get(DefaultTextures::kWhite);
    const float transparency = std::isfinite(finishMaterial.PlanTransp) ? finishMaterial.PlanTransp : 0.0f;
    // A transparency of 25 gives 255 * 0.75, rounded to an alpha of 191. Values outside 0 to 100
    // are held to those ends, and one that is not finite counts as opaque.
    const uint32_t alpha = uint32_t(std::lround(255.0f * (1.0f - std::clamp(transparency / 100.0f, 0.0f, 1.0f))));
    shapes->AddShape(*planFill, texture ? texture->view : nullptr, (alpha << 24) | 0x00FFFFFFu, kIdentityMatrix,
                     depth, 1);
}

void Pool::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void Pool::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

void Pool::DrawGrassBlocker()
{
    if (Model* model = GetModel())
        model->DrawGrassBlocker(true);
}
