/*
 * Builds a slab from a closed outline and handles its properties, saved keys, drawing, picking and
 * material areas. Edits and loads store values and call MarkChanged; the geometry follows when
 * Rebuild runs. Rebuild settles the outline and the top height, BuildMesh then fills the model and
 * the two outline lists, and BuildPlanLines turns those lists into plan lines. Drawing, picking
 * and the material list read what the last build left, above all the model and top. The same
 * numeric property ids tie together the default table, TakeDefaults, GetProps, SetProperty and
 * GetProperty, so a new property has to be added to each of them.
 */
#include "hardscape/regions/Patio.h"

#include "core/DesignReach.h"
#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/decks/BuildCoping.h"
#include "hardscape/regions/Accent.h"
#include "hardscape/regions/PatioPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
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
#include "shape/ShapeViewState.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum PatioRowType { kPatioTitle = 0, kPatioGroup = 1, kPatioStatic = 2, kPatioToggle = 11, kPatioList = 13, kPatioCurveType = 23, kPatioDivider = 24,
               kPatioShapeOptions = 25, kPatioCornerType = 30 };
constexpr int kPatioLengthUnits = 1;
// These three are the first argument of Shape::Rebuild. With kPatioDropToHeight the second
// argument is the height the outline is laid at; the other two are passed 0 there.
constexpr int kPatioDropToHeight = 0;
constexpr int kPatioDropOnGround = 1;
constexpr int kPatioDropNone = 5;
// Slab builder edge types run 0 None .. 4 Rough cut.
constexpr uint32_t kPatioLastCopingType = 4;

std::wstring PatioFill(int id, const std::wstring& argument)
{
    return FormatWithText(StringTable::Text(uint32_t(id)), argument);
}

std::wstring PatioText(int id) { return StringTable::Text(uint32_t(id)); }

// A number typed or stored; one that is not finite leaves the value as it was.
void PatioTakeNumber(const std::wstring& text, float& field)
{
    // Text without a leading number reads as 0, so "abc" stores 0, while "inf" or an overflowing
    // "1e99" is turned away by the test below.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (std::isfinite(v))
        field = v;
}

// Reads up to the first character that is not a digit: "2.7" gives 2, and text without digits
// gives 0.
long PatioInteger(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

// Out of range values go to the nearest end: -1 becomes 0 and 9 becomes 4.
uint32_t CopingTypeFrom(long value)
{
    return uint32_t(std::clamp<long>(value, 0, long(kPatioLastCopingType)));
}

std::wstring PatioFloatText(float v)
{
    // The longest float in this format has a sign, 39 digits, a point and 6 decimals, 47
    // characters in all, so 64 leaves room for the terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// The texture choices the material blocks offer and the rows of both blocks.
void PatioAddDefaultMaterialRows(PropList& table, int base, const wchar_t* texture)
{
    ViewMaterial::AddDefaultProps(base, texture, Patio::kMaterialFolders, PatioText(6321), PatioText(5325), table,
                                  Patio::kClassId, nullptr, nullptr, 0x30);
}

void PatioSetUpMaterial(ViewMaterial& material, int base, const wchar_t* texture)
{
    // The base sets where this material's rows start, which lets two materials share one property
    // list. Bases 13 and 44 leave 22 ids each, 13 to 34 and 44 to 65, before the next fixed rows
    // at 35 and 66.
    material.SetBaseId(base);
    // The 3D look and the plan look start from the same picture and the same browser settings.
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->texture = texture;
        m->folderList = Patio::kMaterialFolders;
        m->label = PatioText(6321);
        m->browserTitle = PatioText(5325);
        m->classId = Patio::kClassId;
        m->UpdateUVTransform();
    }
    material.GetPlanTexture();
}

Model* PatioNewModel()
{
    return TheDesignHost().CreateModel(L"patio");
}

} // namespace

// ---- Class table ----

PropList& Patio::DefaultProps()
{
    // Created on the first call and shared by all patios; it stays empty until InitDefaultProps
    // fills it.
    static PropList table;
    return table;
}

void Patio::InitDefaultProps()
{
    // A filled table marks the work as done, so InitFromPoints can call this for every new patio
    // without losing changed defaults.
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, PatioFill(6438, PatioText(6466)), kPatioTitle, {}, {}, {}, 0, 0));
    // The base table must be filled before its rows are copied below. Its title row is left out so
    // that the patio's own title, set above, stays the heading.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kPatioTitle)
            table.Set(row);
    table.Set(Prop(12, PatioText(6227), kPatioGroup, L"1", kClassName, {}, 0, 0));
    PatioAddDefaultMaterialRows(table, kSurfaceBase, kSurfaceTexture);
    table.Set(Prop(35, PatioText(6229), kPatioGroup, L"1", kClassName, {}, 0, 0));
    // The stored value comes third and the wide limits follow it; TakeDefaults later reads this
    // row back by its id, 36. The same holds for the other numeric rows.
    table.Set(Prop::MakeFloat(36, kPatioLengthUnits, 0, 0, -3600, 3600, PatioText(6289), 0, 360, 1, 0));
    table.Set(Prop::MakeFloat(37, kPatioLengthUnits, 2, 0, 1, 600, PatioText(6303), 1, 240, 1, 0));
    table.Set(Prop::MakeChoice(42, 0, PatioText(10138), {}, 0));
    table.Set(Prop(38, PatioText(6286), kPatioToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(39, {}, kPatioShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(40, 0, kPatioCurveType, PatioText(6121), {}));
    table.Set(Prop(43, PatioText(9237), kPatioGroup, L"0", kClassName, {}, 0, 0));
    PatioAddDefaultMaterialRows(table, kCopingBase, kCopingTexture);
    table.Set(Prop(66, {}, kPatioDivider, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(67, 1, kPatioList, PatioText(6504) + L"," + PatioText(9233), {}));
    table.Set(Prop::MakeFloat(68, kPatioLengthUnits, 12, 1, 2, 24, PatioText(6310), 2, 24, 1, 0));
    table.Set(Prop::MakeFloat(69, kPatioLengthUnits, 2, 1, 0.5f, 8, PatioText(6303), 0.5f, 8, 1, 0));
    table.Set(Prop::MakeFloat(70, kPatioLengthUnits, 0, 1, 0, 8, PatioText(9234), 0, 8, 1, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Patio::Patio(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateDirtiesAccents | StateGroundLike | StateBlocksGrass | StateSnowPass | StateElevation, true);
    // InitFromShape and Load set these two flags again after they replace the shape's contents.
    m_shape.edgeData = true;
    m_shape.autoOrient = true;
    m_model.Reset(static_cast<Resource*>(PatioNewModel()));
    PatioSetUpMaterial(surfaceMaterial, kSurfaceBase, kSurfaceTexture);
    PatioSetUpMaterial(copingMaterial, kCopingBase, kCopingTexture);
}

// Defined here and not in the header because the unique_ptr members need the complete WideLine
// type to delete it, and the header only declares that class.
Patio::~Patio() = default;

// The cast holds because the constructor is the one place that fills m_model, and it stores a
// Model.
Model* Patio::GetModel() const { return static_cast<Model*>(m_model.Get()); }

void Patio::TakeDefaults(const PropList& defaults)
{
    surfaceMaterial.ApplyProps(defaults);
    copingMaterial.ApplyProps(defaults);
    // Starts from the fallback, so a missing row gives that, and so does a row whose text is not a
    // finite number.
    auto number = [&](int id, float missing) {
        float v = missing;
        if (defaults.Find(id))
            PatioTakeNumber(defaults.ValueOf(id), v);
        return v;
    };
    Elevation = number(36, 0);
    Height = number(37, 0);
    CopingType = defaults.Find(67) ? CopingTypeFrom(PatioInteger(defaults.ValueOf(67))) : 0;
    CopingHeight = number(69, 0);
    CopingLength = number(68, 0);
    CopingOverhang = number(70, 0);
    ConformToTerrain = defaults.Find(42) && PatioInteger(defaults.ValueOf(42)) > 0;
}

void Patio::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes)
{
    // The outline is made before the defaults are taken, but the per-point data below must wait
    // for it, as it is written into the curves made here.
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, true);
    InitDefaultProps();
    TakeDefaults(DefaultProps());
    // data[0] switches the coping on for a point's edge. It is set only when the first curve has
    // exactly one point for each drawn point.
    if (!m_shape.curves.empty() && m_shape.curves[0]->points.size() == points.size())
        for (CurvePoint& p : m_shape.curves[0]->points)
            p.data[0] = 1.0f;
    // data[1] is the corner type shown as property 41; every point of every curve starts with type
    // 1.
    for (Curve* curve : m_shape.curves)
        for (CurvePoint& p : curve->points)
            p.data[1] = 1.0f;
    MarkChanged(1);
}

void Patio::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    // The copy keeps this patio's own slot, and the flags are set after it so that the source's
    // flags cannot stay in force.
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.edgeData = true;
    m_shape.autoOrient = true;
    // Only the first curve, the outer outline, is forced closed; further curves keep the state
    // they came with.
    if (!m_shape.curves.empty())
        m_shape.curves[0]->SetClosed(true, true);
    // Point data from another class has its own meaning, so each edge and corner is set to 1. A
    // shape from another patio keeps its coping switches and corner types.
    if (sourceClassId != kClassId)
        for (Curve* curve : m_shape.curves)
            for (CurvePoint& p : curve->points)
                p.data[0] = p.data[1] = 1.0f;
    // Without a table, as when TakeShape calls this, the patio keeps its present materials and
    // sizes.
    if (defaults)
        TakeDefaults(*defaults);
    MarkChanged(1);
}

// ---- Properties ----

void Patio::GetProps(PropList& props) const
{
    // A list that already has rows keeps its own heading.
    if (props.empty())
        props.Set(Prop(11, PatioFill(6445, PatioText(6466)), kPatioTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, PatioText(6227), kPatioGroup, L"1", kClassName, {}, 0, 0));
    surfaceMaterial.GetProps(props);
    props.Set(Prop(35, PatioText(6229), kPatioGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(36, kPatioLengthUnits, Elevation, 0, -3600, 3600, PatioText(6289), 0, 360, 1, 0));
    props.Set(Prop::MakeFloat(37, kPatioLengthUnits, Height, 0, 1, 600, PatioText(6303), 1, 240, 1, 0));
    props.Set(Prop::MakeChoice(42, ConformToTerrain ? 1 : 0, PatioText(10138), {}, 0));
    props.Set(Prop(38, PatioText(6286), kPatioToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(39, {}, kPatioShapeOptions, {}, {}, {}, 0, 0));
    // Rows 40 and 41 describe the points of the shape and not a field of the patio, so their
    // values are gathered from the outline each time.
    props.Set(Prop::MakeTyped(40, m_shape.GetCommonPointType(false), kPatioCurveType, PatioText(6121), {}));
    props.Set(Prop::MakeTyped(41, int(m_shape.GetCommonPointData(1, false)), kPatioCornerType, PatioText(9311), {}));
    props.Set(Prop(43, PatioText(9237), kPatioGroup, L"0", kClassName, {}, 0, 0));
    copingMaterial.GetProps(props);
    props.Set(Prop(66, {}, kPatioDivider, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(67, int(CopingType), kPatioList, PatioText(8409) + L"," + PatioText(9233), {}));
    props.Set(Prop::MakeFloat(68, kPatioLengthUnits, CopingLength, 1, 2, 24, PatioText(6310), 2, 24, 1, 0));
    props.Set(Prop::MakeFloat(69, kPatioLengthUnits, CopingHeight, 1, 0.5f, 8, PatioText(6303), 0.5f, 8, 1, 0));
    props.Set(Prop::MakeFloat(70, kPatioLengthUnits, CopingOverhang, 1, 0, 8, PatioText(9234), 0, 8, 1, 0));
    props.Set(Prop(71, L"#9325", kPatioToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(72, PatioText(1928), kPatioGroup, L"0", kClassName, {}, 0, 0));
    const std::vector<Vec3>& outline = m_shape.poly.points;
    // Fewer than three points enclose nothing, so the area shows as 0. The area is measured in
    // plan, without regard to slope.
    const float area = outline.size() >= 3 ? PolygonAreaXZ(outline) : 0.0f;
    props.Set(Prop(73, FormatValue(kValueArea, area, 1), kPatioStatic, PatioText(6248), {}, {}, 0, 0));
    props.Set(Prop(74, FormatValue(kValueLength, m_shape.poly.GetLength(), 1), kPatioStatic, PatioText(6358), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> Patio::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PatioPropDlg>(selection);
}

void Patio::SetProperty(int id, const std::wstring& value)
{
    // The coping material is asked only when the surface material does not claim the id. A claimed
    // id retextures the present meshes at once, ahead of the next build.
    if (surfaceMaterial.SetProp(id, value, nullptr) || copingMaterial.SetProp(id, value, nullptr)) {
        ApplyMaterials();
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 36: PatioTakeNumber(value, Elevation); break;
    case 37: PatioTakeNumber(value, Height); break;
    case 40:
        // A refused curve type returns early, so the patio is not marked as changed.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 41: {
        // The common corner type is compared before and after, and an edit that leaves it the same
        // does not mark the patio as changed.
        const float before = m_shape.GetCommonPointData(1, false);
        m_shape.SetDataProperty(1, value, nullptr, false);
        if (m_shape.GetCommonPointData(1, false) == before)
            return;
        break;
    }
    case 42: ConformToTerrain = PatioInteger(value) > 0; break;
    // The builder knows five coping profiles: a typed number beyond them takes the nearest.
    case 67: CopingType = CopingTypeFrom(PatioInteger(value)); break;
    case 68: PatioTakeNumber(value, CopingLength); break;
    case 69: PatioTakeNumber(value, CopingHeight); break;
    case 70: PatioTakeNumber(value, CopingOverhang); break;
    // The static rows, such as area 73 and length 74, end here: they can be shown but not set.
    default: return;
    }
    MarkChanged(1);
}

void Patio::GetProperty(int id, std::wstring& value) const
{
    if (surfaceMaterial.GetProp(id, value, nullptr) || copingMaterial.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = PatioFloatText(Elevation); break;
    case 37: value = PatioFloatText(Height); break;
    case 40: {
        // The call fills per-point records as well as the text; only the text is wanted here.
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        break;
    }
    case 41: {
        std::vector<float> records;
        m_shape.GetDataProperty(1, false, value, records);
        break;
    }
    case 42: value = std::to_wstring(ConformToTerrain ? 1 : 0); break;
    case 67: value = std::to_wstring(int(CopingType)); break;
    case 68: value = PatioFloatText(CopingLength); break;
    case 69: value = PatioFloatText(CopingHeight); break;
    case 70: value = PatioFloatText(CopingOverhang); break;
    default: break;
    }
}

// ---- Keys ----

void Patio::Save(PersistStream& stream)
{
    Object::Save(stream);
    // The key names here and in Load must stay the same, or a saved value reads back as missing.
    stream.WriteValue(L"Version", std::to_wstring(kVersion));
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    surfaceMaterial.Save(stream);
    copingMaterial.Save(stream);
    stream.WriteUnsigned(L"CopingType", CopingType);
    stream.WriteValue(L"CopingLength", FloatToText(CopingLength, 0));
    stream.WriteValue(L"CopingHeight", FloatToText(CopingHeight, 0));
    stream.WriteValue(L"CopingOverhang", FloatToText(CopingOverhang, 0));
    stream.WriteInt(L"ConformToTerrain", ConformToTerrain ? 1 : 0);
    m_shape.Save(stream);
}

void Patio::Load(PersistStream& stream)
{
    Object::Load(stream);
    // The key is read but its value is not used: no later step depends on the version.
    stream.ReadValue(L"Version");
    // A number that is not finite reads as missing; the rest stay within what the rows allow.
    auto number = [&](const wchar_t* key, float& field, float missing, float lo, float hi) {
        float v = 0.0f;
        field = stream.ReadFloat(key, v) && std::isfinite(v) ? std::clamp(v, lo, hi) : missing;
    };
    // A missing key takes the value given here, not the one in the class defaults: CopingLength
    // falls back to 9, where the default row has 12.
    number(L"Elevation", Elevation, 0.0f, -3600.0f, 3600.0f);
    number(L"Height", Height, 0.0f, 0.0f, 600.0f);
    surfaceMaterial.Load(stream);
    copingMaterial.Load(stream);
    uint32_t type = 0;
    // Capping at 5 before the cast matters where long has 32 bits: 4294967295 would turn into -1
    // and clamp to 0. With the cap it becomes 5 and then 4, the nearest profile.
    CopingType = stream.ReadUnsigned(L"CopingType", type) ? CopingTypeFrom(long(std::min(type, 5u))) : 0;
    number(L"CopingLength", CopingLength, 9.0f, 0.0f, 24.0f);
    number(L"CopingHeight", CopingHeight, 2.0f, 0.0f, 8.0f);
    number(L"CopingOverhang", CopingOverhang, 0.0f, 0.0f, 8.0f);
    int32_t conform = 0;
    ConformToTerrain = stream.ReadInt(L"ConformToTerrain", conform) && conform > 0;
    m_shape.Load(stream);
    // Set after the shape is read, so the flags hold whatever the stream contained.
    m_shape.edgeData = true;
    m_shape.autoOrient = true;
    MarkChanged(1);
}

// ---- Placement ----

bool Patio::IsAbsoluteElevation() const { return !ConformToTerrain && (AdvFlags & AdvAbsoluteElevation) != 0; }

// On flat terrain a patio asked to conform is built as a level slab, so the test for building is
// this method and not ConformToTerrain alone.
bool Patio::IsConforming() const { return ConformToTerrain && DesignSettings().TerrainResIndex != 1; }

void Patio::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Box3 Patio::GetBounds3D() const
{
    Model* model = GetModel();
    return model ? model->GetBounds() : kEmptyBox3;
}

Vec3 Patio::GetMovePivot() const
{
    // The pivot lies over the middle of the built model in plan, but at the Elevation value, since
    // that is what a height move changes. With no model or an empty one it falls back to the
    // origin.
    const Box3 box = GetBounds3D();
    if (Box3IsEmpty(box))
        return {0, Elevation, 0};
    const Vec3 centre = Box3Center(box);
    return {centre.x, Elevation, centre.z};
}

void Patio::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    // A move by no number (a NaN passes std::clamp) would leave no number behind.
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    // The move starts from the caller's reference matrix and not from the present transform, so
    // repeated calls during one drag do not add up.
    Mat4 matrix = reference;
    if (heightOnly) {
        // A height move changes Elevation and leaves the matrix as the reference. With snap,
        // anything less than 6 from zero goes to 0: 5.5 becomes 0, while 6 stays 6.
        Elevation = std::clamp(position.y + offset.y, -3600.0f, 3600.0f);
        if (snap && std::fabs(Elevation) < 6.0f)
            Elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        // position plays no part in a plan move; only the offset is applied.
        Mat4Multiply(matrix, move);
    }
    SetTransform(matrix);
}

Rect2 Patio::GetViewRect() const { return OutlineViewRect(m_shape.poly); }

std::wstring Patio::GetDescription(int& nameId) const
{
    nameId = 6466;
    return GetDetailText();
}

void Patio::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

// ---- Accents ----

SurfaceTriangleList* Patio::GetAccentSurface()
{
    // The triangles are gathered on first use and kept until RemoveAccent empties the list.
    if (accentSurface.Empty())
        accentSurface.AddModelMeshes(GetModel(), kTopMaterial);
    return &accentSurface;
}

bool Patio::AddAccentLink(AccentLink* link) { return link && accents.InsertSorted(link); }

void Patio::FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const
{
    // An object that is not an accent is passed on as null.
    accents.FindAccent(accent && accent->IsKindOf(ClassIds::Accent) ? accent : nullptr, out);
}

void Patio::RemoveAccent(Object* accent)
{
    accents.RemoveAccent(accent);
    // BuildMesh comes through here with null before it makes new meshes, so the kept triangles
    // never describe an old top.
    accentSurface.DeleteAll();
}

// ---- Materials ----

void Patio::ApplyMaterials()
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    // Coping type 3 wears the surface material, so changing the coping material does not alter its
    // look.
    const ViewMaterial& coping = CopingType == 3 ? surfaceMaterial : copingMaterial;
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        // Meshes are told apart by the material type that BuildMesh gave them; a mesh of another
        // type keeps its texture.
        const uint32_t type = mesh->material.type;
        if (type == kTopMaterial)
            mesh->material.SetTexture(surfaceMaterial.material3D, -1);
        else if (type == kCopingMaterial || type == kRoughCutMaterial)
            mesh->material.SetTexture(coping.material3D, -1);
    }
}

// ---- Building ----

void Patio::Rebuild()
{
    const bool absolute = UsesAbsoluteElevation();
    const bool conforming = IsConforming();
    // A patio asked to conform ignores Elevation, even where flat terrain makes it a level slab.
    const float effectiveElevation = ConformToTerrain ? 0.0f : Elevation;
    // The first pass finds the heights under the outline; in absolute mode it skips the drop to
    // the ground.
    m_shape.Rebuild(absolute ? kPatioDropNone : kPatioDropOnGround, 0.0f);
    if (absolute || !conforming) {
        float lowest = 0.0f;
        if (!m_shape.poly.points.empty()) {
            // Starting from the first point matters: with ground at 40 and 43, a start of 0 would
            // win and put the slab far too low.
            lowest = m_shape.poly.points[0].y;
            for (const Vec3& p : m_shape.poly.points)
                lowest = std::min(lowest, p.y);
        }
        // Ground at 3, 5 and 8 with Height 2 and Elevation 1 gives a top of 3 + 2 + 1 = 6, and the
        // second pass then lays the whole outline at 6.
        top = lowest + Height + effectiveElevation;
        m_shape.Rebuild(kPatioDropToHeight, top);
    } else {
        // Only a starting height for the flat slab: BuildMesh replaces it with the highest point
        // once the slab has been draped.
        top = Height;
    }
    // During an edit the outline and top follow the pointer, while the meshes and plan lines of
    // the last full build stay.
    if (IsEditing())
        return;
    // The mesh comes first because it fills the outline lists and may raise top, and the plan
    // lines use both.
    BuildMesh();
    BuildPlanLines();
}

void Patio::BuildPlanLines()
{
    auto make = [this](const ViewMaterial& material, const std::vector<std::vector<Vec3>>& outlines) {
        // A null line is returned when there is no custom view, no line style or no outline;
        // assigning it below also drops the old line.
        std::unique_ptr<WideLine> line;
        if (material.CustomView && material.PlanLineStyle.type != 0 && !outlines.empty())
            line = std::make_unique<WideLine>(material.PlanLineStyle, outlines, true, top + 1.0f, 0.0f, false, false);
        return line;
    };
    surfaceLine = make(surfaceMaterial, surfaceOutlines);
    copingLine = make(copingMaterial, copingOutlines);
}


void Patio::BuildMesh()
{
    RemoveAccent(nullptr);
    Model* model = GetModel();
    const bool conforming = IsConforming() && !UsesAbsoluteElevation();
    Shape flat;
    const Shape* work = &m_shape;
    if (conforming) {
        // The slab is built level on a copy and draped later, so m_shape itself keeps its outline
        // on the ground.
        flat.CopyFrom(m_shape, m_shape.slot);
        flat.Rebuild(kPatioDropToHeight, top);
        work = &flat;
    }
    std::vector<std::vector<Vec3>> outlines;
    std::vector<std::vector<uint8_t>> edges, corners;
    for (size_t i = 0; i < work->curves.size(); ++i) {
        if (!work->curves[i])
            continue;
        // Index 0 is marked as the outer outline. The curve index is tested, not the count of
        // pieces, so an empty first curve does not make a later one the outer.
        CopingOutline piece = SampleCopingOutline(*work->curves[i], work->transform, i == 0);
        if (piece.points.empty())
            continue;
        // The three lists go together by index, which is why an empty piece is skipped in all of
        // them.
        outlines.push_back(std::move(piece.points));
        edges.push_back(std::move(piece.edges));
        corners.push_back(std::move(piece.corners));
    }
    // CopingType is a public field and can be set without the property clamp, so it is capped
    // again.
    const uint32_t type = std::min(CopingType, kPatioLastCopingType);
    const bool plainEdge = type == 0 || type == 3;
    // Types 0 and 3 ignore CopingLength: with type 3 and a length of 12 the width passed on is
    // still 2.
    const float width = plainEdge ? 2.0f : CopingLength;
    // A raised slab can be seen from below and gets a bottom face; one on the ground or following
    // it does not.
    const bool underside = Elevation > 1e-5f && !conforming;

    CopingMaterials materials;
    materials.surface = Material(surfaceMaterial.material3D, int32_t(kTopMaterial), -1);
    materials.coping = Material(copingMaterial.material3D, int32_t(kCopingMaterial), -1);
    std::vector<ModelMesh*> meshes;
    surfaceOutlines.clear();
    copingOutlines.clear();
    // An outline read from a design beyond any lot builds nothing, as no outline does.
    for (const std::vector<Vec3>& outline : outlines)
        if (!WithinDesignReach(outline)) {
            // One outline out of reach drops them all, so no part of the patio is built.
            outlines.clear();
            break;
        }
    // Nor does one with more teeth than a top is swept for; the outline is kept as it is.
    if (RefuseOutlineDetail(outlines, m_detailTold))
        outlines.clear();
    // Nothing drawn yet, or nothing left of it: no outline point builds no slab.
    if (!outlines.empty())
        BuildCoping(materials, meshes, meshes, meshes, Height, top, outlines, edges, int(type), width, CopingHeight,
                    CopingOverhang, {}, surfaceOutlines, copingOutlines, corners, plainEdge, 0.0f, meshes, false,
                    false, true, underside);
    // Draping works on the finished flat meshes and has to come before they are added to the
    // model.
    if (conforming && Terrain::Current)
        Terrain::Current->DrapeMeshes(meshes, true);
    if (!model) {
        // Without a model nothing would take over the new meshes, so they are deleted here.
        for (ModelMesh* mesh : meshes)
            DeleteModelMesh(mesh);
        return;
    }
    // The parts are reset even when no mesh was made, so an outline that builds nothing also
    // clears the old slab.
    model->ResetParts();
    model->Root()->AddMeshes(meshes);
    model->MarkChanged();
    if (conforming) {
        const Box3& box = model->GetBounds();
        // An empty model has no highest point, so top then keeps the value set by Rebuild.
        if (!Box3IsEmpty(box))
            top = box.maxY;
    }
}

// ---- Drawing ----

void Patio::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetModel();
    if (context->viewKind != 0) {
        if (model)
            model->Draw(this);
    } else {
        // In plan the top and the coping show each in its own plan look; the sides and the
        // rough-cut faces, seen edge on, are not drawn.
        if (model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, true, 0);
            const Box3& bounds = model->GetBounds();
            // The depth is the distance from the eye down to the top: an eye at 1000 over a top at
            // 6 gives 994.
            const float depth = context->eye.y - top;
            for (ModelMesh* mesh : meshes) {
                if (!mesh)
                    continue;
                if (mesh->material.type == kTopMaterial)
                    QueueViewMaterialDraw(this, mesh, surfaceMaterial, bounds, depth, nullptr, nullptr);
                else if (mesh->material.type == kCopingMaterial)
                    QueueViewMaterialDraw(this, mesh, copingMaterial, bounds, depth, nullptr, nullptr);
            }
        }
        // Matches the height at which BuildPlanLines makes the lines, one unit above the top, so
        // they count as nearer to the eye than the slab.
        const float depth = context->eye.y - (top + 1.0f);
        if (surfaceLine)
            surfaceLine->Draw(surfaceMaterial.PlanLineStyle, depth);
        if (copingLine && CopingType != 0)
            copingLine->Draw(copingMaterial.PlanLineStyle, depth);
    }
    // Accents are drawn in every kind of view; the outline and markers that follow belong to the
    // plan view alone.
    accents.DrawPlan(&surfaceMaterial, top + 1.0f);
    if (context->viewKind != 0 || !IsPlanHighlighted())
        return;
    // In edit mode 2 a selected patio shows a plain grey outline with point markers in place of
    // the usual plan highlight.
    if (IsSelected() && editMode == 2) {
        m_shape.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
        m_shape.DrawPointMarkers();
        return;
    }
    m_shape.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                     HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &surfaceMaterial);
}

void Patio::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void Patio::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

void Patio::DrawGrassBlocker()
{
    const float effective = ConformToTerrain ? 0.0f : Elevation;
    // The flag tells the model whether the slab lies within one unit of the ground, above or
    // below.
    if (Model* model = GetModel())
        model->DrawGrassBlocker(std::fabs(effective) < 1.0f);
}

// ---- Picking ----

void Patio::IntersectRay(PickQuery& query)
{
    const Poly& outline = m_shape.poly;
    if (query.Mode == 1) {
        // Mode 1 tests the outline first and still goes on to the meshes below.
        m_shape.PickOutline(query, this);
    } else if ((query.Mode == 2 || query.Mode == 6 || query.Mode == 7) && !IsConforming()) {
        const float dy = query.End.y - query.Start.y;
        // A ray level with the top would divide by zero, and fewer than three points have no
        // inside; both are left to the mesh pick.
        if (dy != 0.0f && outline.closed && outline.points.size() >= 3) {
            // The share of the ray at which it meets the top: from 100 down to -100 with the top
            // at 4, t is -96 / -200 = 0.48. Outside 0 to 1 the top lies beyond the ray's ends.
            const float t = (top - query.Start.y) / dy;
            if (t >= 0.0f && t <= 1.0f) {
                const Vec3 p = query.Start + (query.End - query.Start) * t;
                if (PointInPolygonXZ(outline.points, {p.x, p.z})) {
                    PickQuery::RecordHit(query, this, p, {0, 1, 0}, Length(p - query.Start), -1, 0);
                    // A hit on the flat top ends the pick. A miss goes on to the meshes, which can
                    // still be hit on a side face.
                    return;
                }
            }
        }
    }
    if (Model* model = GetModel())
        // The triangles, never the bounds: the outline test above is the point pick.
        model->Pick(query, this, 0);
}

// ---- Material list ----

void Patio::AddToMaterialList() { ListMaterialRows(); }

void Patio::ListMaterialRows() const
{
    MaterialAreaTable table;
    // The table starts with an entry for each material type to be listed, and the area rows are
    // gathered into these.
    for (uint32_t type : {kTopMaterial, 33u, 42u, kCopingMaterial})
        table.entries.push_back({type, 0, {}});
    if (Model* model = GetModel(); model && model->Root()) {
        // Stale matrices are brought up to date before the areas are measured through them.
        if (model->flags & Model::MatricesStale)
            model->UpdateMatrices();
        model->Root()->AddToMaterialList(table, kIdentityMatrix);
    }
    ListObjectCustomMaterials(accents, table);
    double topArea = 0;
    for (const MaterialAreaTable::Entry& e : table.entries)
        if (e.materialId == kTopMaterial)
            for (const MaterialAreaTable::Row& row : e.rows)
                topArea += row.area;
    // Areas of types 33 and 42 are taken off the top so that they are not counted twice: 200 of
    // top with rows of 30 and 20 leaves 150. The total stops at 0.
    for (const MaterialAreaTable::Entry& e : table.entries)
        if (e.materialId == 33 || e.materialId == 42)
            for (const MaterialAreaTable::Row& row : e.rows)
                topArea = std::max(0.0, topArea - row.area);
    DesignHost& design = TheDesignHost();
    for (const MaterialAreaTable::Entry& e : table.entries)
        for (const MaterialAreaTable::Row& row : e.rows) {
            if (row.area == 0)
                continue;
            // Meshes whose picture did not load carry no name: the patio's own material does.
            std::wstring texture = row.textureName;
            if (texture.empty() && e.materialId == kTopMaterial)
                texture = surfaceMaterial.material3D.texture;
            else if (texture.empty() && e.materialId == kCopingMaterial)
                texture = (CopingType == 3 ? surfaceMaterial : copingMaterial).material3D.texture;
            const std::wstring description = GetTextureDisplayName(texture);
            if (e.materialId == kTopMaterial) {
                // The whole remaining top area goes into one row, named after the first top row
                // with an area; setting it to 0 keeps later top rows from listing it again.
                if (topArea > 0) {
                    design.AddMaterialListRow(6064, 6091, description, float(topArea), 9, 0);
                    topArea = 0;
                }
            } else if (e.materialId == kCopingMaterial) {
                design.AddMaterialListRow(6064, 9312, description, float(row.area), 9, 0);
            } else {
                design.AddMaterialListRow(6064, 9184, description, float(row.area), 9, 0);
            }
        }
}
