/*
 * Keeps a ground region: an outline with a surface material, an optional border and grass, and a
 * height that shapes the terrain. The same row numbers tie the defaults table, the property list,
 * SetProperty and GetProperty together, so a number has to mean one thing in all of them. Changes
 * alter fields or the shape and then call MarkChanged; Rebuild derives bounds, plan fill, ground
 * tiles and border from the shape. Picking and the material list read what the last Rebuild left,
 * so they depend on it having run.
 */
#include "hardscape/regions/Region.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/ObjectMaterial.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/BuildPlanShapeGeom.h"
#include "render/Geom.h"
#include "render/MaterialAreas.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "render/TextureDisplayName.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kTexture = 5, kToggle = 11, kCheckbox = 12,
               kList = 13, kCurveType = 23, kDivider = 24, kShapeOptions = 25, kCornerType = 30 };
constexpr int kPlainUnits = 0;
constexpr int kLengthUnits = 1;
constexpr int kAreaUnits = 2;
// Height and taper edits smaller than this count as no change and cause no rebuild.
constexpr float kTolerance = 1e-5f;

std::wstring Fill(int id, const std::wstring& argument)
{
    return FormatWithText(StringTable::Text(uint32_t(id)), argument);
}

// Leading number of a property text; garbage gives 0, and a value that is not finite reads as
// absent so that it never reaches the ground or the masks.
bool ParseFloat(const std::wstring& text, float& out)
{
    // wcstof reads as far as it can, so "12abc" gives 12, while "inf", "nan" or a number too big
    // for a float ends in false with out untouched.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

int ParseInt(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    // wcstol stops at the limits of long when the number is too big; the clamp then brings it into
    // the range of int, short of the lowest int, so negating the result cannot overflow.
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring FloatText(float v)
{
    // The largest float takes 39 digits, a sign, the point and six decimals, 47 characters, so 64
    // are enough.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

std::wstring IntText(int v) { return std::to_wstring(v); }

float DefaultFloat(const PropList& defaults, int id)
{
    float v = 0.0f;
    // A row that is absent or unreadable counts as 0, which the callers then clamp.
    return defaults.Find(id) && ParseFloat(defaults.ValueOf(id), v) ? v : 0.0f;
}

int DefaultInt(const PropList& defaults, int id) { return defaults.Find(id) ? ParseInt(defaults.ValueOf(id)) : 0; }

Scene* CurrentScene() { return TheDesignHost().OpenDesign(); }

}  // namespace

void Region::SetUpMaterial(ViewMaterial& material, int base, const std::wstring& texture, const wchar_t* folders,
                           int labelId, int titleId, int classId)
{
    material.SetBaseId(base);
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->texture = texture;
        m->folderList = folders;
        m->label = StringTable::Text(uint32_t(labelId));
        m->browserTitle = StringTable::Text(uint32_t(titleId));
        m->classId = classId;
        m->UpdateUVTransform();
    }
    material.GetPlanTexture();
}

void Region::AddMaterialDefaults(PropList& rows, int base, const std::wstring& texture, const wchar_t* folders,
                                 int labelId, int titleId, int classId)
{
    // Takes the same base and texts as SetUpMaterial, so the rows of the defaults table carry the
    // numbers the region's own materials answer to.
    ViewMaterial::AddDefaultProps(base, texture, folders, StringTable::Text(uint32_t(labelId)),
                                  StringTable::Text(uint32_t(titleId)), rows, classId, nullptr, nullptr, 0x30);
}

// ---- GroundTile and border records ----

BorderTileMeshes::BorderTileMeshes(BorderTileMeshes&& other) noexcept
    : meshes(std::move(other.meshes)), drapeStep(other.drapeStep)
{
    // Meshes are owned by raw pointer, so the source is emptied or its destructor would delete
    // what now belongs here.
    other.meshes.clear();
}

BorderTileMeshes& BorderTileMeshes::operator=(BorderTileMeshes&& other) noexcept
{
    // Assigning an entry to itself would otherwise delete the meshes it is about to keep.
    if (this != &other) {
        Clear();
        meshes = std::move(other.meshes);
        other.meshes.clear();
        drapeStep = other.drapeStep;
    }
    return *this;
}

BorderTileMeshes::~BorderTileMeshes() { Clear(); }

void BorderTileMeshes::Clear()
{
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
    // Emptying the list after the deletes leaves a second call, such as the destructor's, nothing
    // to delete.
    meshes.clear();
}

// ---- Class defaults ----

PropList& Region::DefaultProps()
{
    static PropList table;
    return table;
}

void Region::BuildPropertyTable()
{
    PropList& table = DefaultProps();
    // Filled on the first call only; later calls find rows and leave, so the table is registered
    // once.
    if (!table.empty())
        return;
    const std::wstring name = StringTable::Text(6472);
    table.Set(Prop(11, Fill(6438, name), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base class rows follow, without their title, because the table already has its own in
    // row 11.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6227), kGroup, L"1", kClassName, {}, 0, 0));
    AddMaterialDefaults(table, kSurfaceBase, kDefaultSurface, kMaterialFolders, 6227, 5331, kClassId);
    table.Set(Prop(35, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(36, kLengthUnits, 0, 0, -3600, 3600, StringTable::Text(6407), -120, 120));
    table.Set(Prop::MakeFloat(37, kPlainUnits, 0, 0, 0, 100, StringTable::Text(6408)));
    table.Set(Prop(38, L"1", kList, StringTable::Text(10072) + L"," + StringTable::Text(10073), {}, {}, 0, 0));
    table.Set(Prop(39, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(41, 1, kCurveType, StringTable::Text(6121), {}));
    // Corner types and the measured area and perimeter need a drawn outline, so their rows, 42 and
    // 75 to 77, appear only in ListProperties.
    table.Set(Prop(43, StringTable::Text(9237), kGroup, L"0", kClassName, {}, 0, 0));
    table.Set(Prop(44, L"0", kCheckbox, StringTable::Text(9179), {}, {}, 0, 0));
    AddMaterialDefaults(table, kBorderBase, kDefaultBorder, kMaterialFolders, 6227, 5331, kClassId);
    table.Set(Prop(67, {}, kDivider, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeFloat(68, kLengthUnits, 0, 1, 0, 48, L"Inset"));
    table.Set(Prop::MakeFloat(69, kLengthUnits, 10, 1, 1, 48, StringTable::Text(6425)));
    table.Set(Prop(71, L"3D Grass", kGroup, L"0", kClassName, {}, 0, 0));
    table.Set(Prop(72, L"0", kCheckbox, L"Add 3D grass", {}, {}, 0, 0));
    table.Set(Prop(73, L"1", kList, L"Blade width,Thin,Medium,Thick", {}, {}, 0, 0));
    table.Set(Prop(74, L"2", kList, L"Grass height,1\",3\",5\",7\",9\"", {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Region::Region(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x40006, false);
    SetStateBits(0x404000, true);
    // These two flags are set again wherever the shape is refilled: InitFromOutline, InitFromShape
    // and Load.
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    // Lays the texture onto the ground plane, with 36 units of ground to one unit of texture.
    Mat4RotateX(planTextureMatrix, -float(M_PI) / 2.0f);
    Mat4Scale(planTextureMatrix, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    SetUpMaterial(surfaceMaterial, kSurfaceBase, kDefaultSurface, kMaterialFolders, 6227, 5331, kClassId);
    SetUpMaterial(borderMaterial, kBorderBase, kDefaultBorder, kMaterialFolders, 6227, 5331, kClassId);
}

Region::~Region() = default;

void Region::Notify(int code)
{
    if (code == 9)
        MarkChanged(1);
}

void Region::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

const Poly& Region::GetOutline() const { return m_shape.poly; }

void Region::AssignRenderPriority()
{
    if (Scene* scene = CurrentScene())
        RenderPriority = scene->GetObjectList().NextRenderPriority(kRenderClass);
}

void Region::AssignUpdatePriority()
{
    if (Scene* scene = CurrentScene())
        UpdatePriority = scene->GetObjectList().NextTopologyPriority();
}

std::wstring Region::GetDescription(int& nameId) const
{
    nameId = 6472;
    return GetDetailText();
}

Rect2 Region::GetViewRect() const { return OutlineViewRect(m_shape.poly); }

bool Region::IsSurfaceTranslucent() const
{
    ResourceRef texture(TheDesignHost().LoadTexture(surfaceMaterial.material3D.texture, 0));
    const auto* t = static_cast<const Texture*>(texture.Get());
    // A texture that does not load counts as translucent, just like one without the opaque flag.
    return !(t && (t->flags & kTexOpaque));
}

float Region::GetPlanOpacity(bool forPlan) const
{
    if (!forPlan || !surfaceMaterial.CustomView)
        return 1.0f;
    // Transparency is a percentage: 30 gives an opacity of 0.7. A value that is not finite draws
    // the region opaque.
    const float transparency = std::isfinite(surfaceMaterial.PlanTransp) ? surfaceMaterial.PlanTransp : 0.0f;
    return 1.0f - std::clamp(transparency / 100.0f, 0.0f, 1.0f);
}

// ---- Making ----

void Region::TakeDefaults(const PropList& defaults)
{
    surfaceMaterial.ApplyProps(defaults);
    borderMaterial.ApplyProps(defaults);
    // Defaults arrive as text, so each measure is brought into range here. A missing width row
    // gives 0, below the 1 its row allows, and so a border without width.
    TopologyHeight = std::clamp(DefaultFloat(defaults, 36), -3600.0f, 3600.0f);
    TopologyTaper = std::clamp(DefaultFloat(defaults, 37), 0.0f, 100.0f);
    AddBorder = DefaultInt(defaults, 44) > 0;
    BorderWidth = std::clamp(DefaultFloat(defaults, 69), 0.0f, 48.0f);
    BorderInset = std::clamp(DefaultFloat(defaults, 68), 0.0f, 48.0f);
    AddGrass = DefaultInt(defaults, 72) > 0;
    GrassWidth = std::clamp(DefaultInt(defaults, 73), 0, 2);
    GrassHeight = std::clamp(DefaultInt(defaults, 74), 0, 4);
    EdgeStyle = DefaultInt(defaults, 38);
}

void Region::InitFromOutline(const std::vector<Vec3>& points, const std::vector<int>& pointTypes,
                             const PropList* defaults)
{
    AssignUpdatePriority();
    AssignRenderPriority();
    std::vector<int> types = pointTypes;
    // Points without a type become Spline and surplus types are dropped: five points with three
    // types get Spline for the last two.
    types.resize(points.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, points, types, true);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    if (defaults)
        TakeDefaults(*defaults);
    // Every edge bordered, every corner mitred.
    m_shape.SetPointData(0, 1.0f, true, false);
    m_shape.SetPointData(1, 1.0f, true, false);
    MarkChanged(1);
}

void Region::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    // A region is an area, so an outline taken from an open line is closed.
    if (!m_shape.curves.empty() && m_shape.curves[0])
        m_shape.curves[0]->SetClosed(true, false);
    // Point data from another class may stand for something else, so both values go back to 1, the
    // same start InitFromOutline gives.
    if (sourceClassId != ClassId()) {
        for (Curve* c : m_shape.curves)
            for (CurvePoint& p : c->points)
                p.data[0] = p.data[1] = 1.0f;
    }
    // Without defaults the region keeps the priorities and settings it already has.
    if (defaults) {
        TakeDefaults(*defaults);
        AssignUpdatePriority();
        AssignRenderPriority();
    }
    MarkChanged(1);
}

// ---- Properties ----

std::unique_ptr<PropDlg> Region::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RegionPropDlg>(selection);
}

void Region::ListProperties(PropList& props) const
{
    const std::wstring name = StringTable::Text(6472);
    // A caller that has already put rows in the list keeps its own heading.
    if (props.empty())
        props.Set(Prop(11, Fill(6445, name), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6227), kGroup, L"1", ClassName(), {}, 0, 0));
    surfaceMaterial.GetProps(props);
    props.Set(Prop(35, StringTable::Text(6229), kGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop::MakeFloat(36, kLengthUnits, TopologyHeight, 0, -3600, 3600, StringTable::Text(6407), -120, 120));
    props.Set(Prop::MakeFloat(37, kPlainUnits, TopologyTaper, 0, 0, 100, StringTable::Text(6408)));
    props.Set(Prop(38, IntText(EdgeStyle), kList, StringTable::Text(10072) + L"," + StringTable::Text(10073), {}, {},
                   0, 0));
    props.Set(Prop(39, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring text;
    std::vector<PointTypeRecord> typeRecords;
    m_shape.GetCurveTypeProperty(false, text, typeRecords);
    props.Set(Prop(41, text, kCurveType, StringTable::Text(6121), {}, {}, 0, 0));
    std::vector<float> dataRecords;
    // text is reused, so row 41 has to be set before this call overwrites it.
    m_shape.GetDataProperty(1, false, text, dataRecords);
    props.Set(Prop(42, text, kCornerType, StringTable::Text(9311), {}, {}, 0, 0));
    props.Set(Prop(43, StringTable::Text(9237), kGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop(44, IntText(AddBorder ? 1 : 0), kCheckbox, StringTable::Text(9179), {}, {}, 0, 0));
    borderMaterial.GetProps(props);
    props.Set(Prop(67, {}, kDivider, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(68, kLengthUnits, BorderInset, 1, 0, 48, L"Inset"));
    props.Set(Prop::MakeFloat(69, kLengthUnits, BorderWidth, 1, 1, 48, StringTable::Text(6425)));
    props.Set(Prop(70, Fill(6445, StringTable::Text(9324)), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(71, L"3D Grass", kGroup, L"0", ClassName(), {}, 0, 0));
    props.Set(Prop(72, IntText(AddGrass ? 1 : 0), kCheckbox, L"Add 3D grass", {}, {}, 0, 0));
    props.Set(Prop(73, IntText(GrassWidth), kList, L"Blade width,Thin,Medium,Thick", {}, {}, 0, 0));
    props.Set(Prop(74, IntText(GrassHeight), kList, L"Grass height,1\",3\",5\",7\",9\"", {}, {}, 0, 0));
    props.Set(Prop(75, StringTable::Text(1928), kGroup, L"0", ClassName(), {}, 0, 0));
    // Fewer than three points enclose nothing and are listed with area 0.
    const float area = m_shape.poly.points.size() >= 3 ? PolygonAreaXZ(m_shape.poly.points) : 0.0f;
    const float perimeter = m_shape.poly.GetPlanLength();
    props.Set(Prop(76, FormatValue(kValueArea, area, 1), kStatic, StringTable::Text(6072), {}, {}, 0, 0));
    props.Set(Prop(77, FormatValue(kValueLength, perimeter, 0), kStatic, StringTable::Text(6093), {}, {}, 0, 0));
}

void Region::SetProperty(int id, const std::wstring& value)
{
    // The materials are asked first, and the border only if the surface did not take the number; a
    // number neither takes goes on to the switch.
    if (surfaceMaterial.SetProp(id, value, nullptr) || borderMaterial.SetProp(id, value, nullptr)) {
        // The border pieces take the border's picture without being cut again.
        for (BorderTileMeshes& entry : borderMeshes)
            for (ModelMesh* mesh : entry.meshes)
                if (mesh)
                    mesh->material.SetTexture(borderMaterial.material3D, -1);
        MarkChanged(1);
        return;
    }
    float number = 0.0f;
    switch (id) {
    case 36:
        if (!ParseFloat(value, number) || std::fabs(number - TopologyHeight) < kTolerance)
            return;
        // The ground under the old effect is rebuilt without it.
        if (std::fabs(number) < kTolerance) {
            // bounds still covers the area of the last build here, which is the ground that has to
            // be redone.
            if (Scene* scene = CurrentScene())
                scene->AddDirtyBounds(this, bounds);
        }
        TopologyHeight = number;
        break;
    case 37:
        if (!ParseFloat(value, number) || std::fabs(number - TopologyTaper) < kTolerance)
            return;
        TopologyTaper = std::clamp(number, 0.0f, 100.0f);
        break;
    case 38: EdgeStyle = ParseInt(value); break;
    case 41: {
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    }
    case 42: m_shape.SetDataProperty(1, value, nullptr, false); break;
    case 44: AddBorder = ParseInt(value) > 0; break;
    case 68:
    case 69:
        if (!ParseFloat(value, number))
            return;
        (id == 68 ? BorderInset : BorderWidth) = std::clamp(number, 0.0f, 48.0f);
        break;
    case 72: AddGrass = ParseInt(value) > 0; break;
    case 73: GrassWidth = std::clamp(ParseInt(value), 0, 2); break;
    case 74: GrassHeight = std::clamp(ParseInt(value), 0, 4); break;
    // Unknown numbers return before MarkChanged, so they cause no rebuild.
    default: return;
    }
    MarkChanged(1);
}

void Region::GetProperty(int id, std::wstring& value) const
{
    if (surfaceMaterial.GetProp(id, value, nullptr) || borderMaterial.GetProp(id, value, nullptr))
        return;
    // Each value is written in the text form SetProperty reads back. A number nobody knows leaves
    // value as it came.
    switch (id) {
    case 36: value = FloatText(TopologyHeight); return;
    case 37: value = FloatText(TopologyTaper); return;
    case 68: value = FloatText(BorderInset); return;
    case 69: value = FloatText(BorderWidth); return;
    case 38: value = IntText(EdgeStyle); return;
    case 44: value = IntText(AddBorder ? 1 : 0); return;
    case 72: value = IntText(AddGrass ? 1 : 0); return;
    case 73: value = IntText(GrassWidth); return;
    case 74: value = IntText(GrassHeight); return;
    case 41: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    case 42: {
        std::vector<float> records;
        m_shape.GetDataProperty(1, false, value, records);
        return;
    }
    default: return;
    }
}

// ---- Design file ----

void Region::Save(PersistStream& stream)
{
    Object::Save(stream);
    // Load uses the version to tell how grass heights were counted, so a change in what the keys
    // mean needs a new number.
    stream.WriteInt(L"Version", kVersion);
    surfaceMaterial.Save(stream);
    stream.WriteValue(L"TopologyHeight", FloatToText(TopologyHeight, 0));
    stream.WriteValue(L"TopologyTaper", FloatToText(TopologyTaper, 0));
    stream.WriteUnsigned(L"RenderPriority", RenderPriority);
    stream.WriteUnsigned(L"UpdatePriority", UpdatePriority);
    m_shape.Save(stream);
    borderMaterial.Save(stream);
    stream.WriteInt(L"AddBorder", AddBorder ? 1 : 0);
    stream.WriteValue(L"BorderWidth", FloatToText(BorderWidth, 0));
    stream.WriteValue(L"BorderInset", FloatToText(BorderInset, 0));
    stream.WriteInt(L"AddGrass", AddGrass ? 1 : 0);
    stream.WriteInt(L"GrassWidth", GrassWidth);
    stream.WriteInt(L"GrassHeight", GrassHeight);
    stream.WriteInt(L"EdgeStyle", EdgeStyle);
}

void Region::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    surfaceMaterial.Load(stream);
    // Stored numbers shape the ground and the border: one that is not finite keeps the value
    // the region has, the others stay within the ranges of their rows.
    auto readNumber = [&](const wchar_t* key, float& field, float lo, float hi, float missing) {
        float v = 0.0f;
        // A key the file does not have sets the field to missing, which is 0 in all four uses.
        if (!stream.ReadFloat(key, v)) {
            field = missing;
            return;
        }
        if (std::isfinite(v))
            field = std::clamp(v, lo, hi);
    };
    readNumber(L"TopologyHeight", TopologyHeight, -3600.0f, 3600.0f, 0.0f);
    readNumber(L"TopologyTaper", TopologyTaper, 0.0f, 100.0f, 0.0f);
    stream.ReadUnsigned(L"RenderPriority", RenderPriority);
    stream.ReadUnsigned(L"UpdatePriority", UpdatePriority);
    m_shape.Load(stream);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    borderMaterial.Load(stream);
    int32_t flag = 0;
    AddBorder = stream.ReadInt(L"AddBorder", flag) && flag > 0;
    readNumber(L"BorderWidth", BorderWidth, 0.0f, 48.0f, 0.0f);
    readNumber(L"BorderInset", BorderInset, 0.0f, 48.0f, 0.0f);
    flag = 0;
    AddGrass = stream.ReadInt(L"AddGrass", flag) && flag > 0;
    int32_t width = 0, height = 0;
    stream.ReadInt(L"GrassWidth", width);
    stream.ReadInt(L"GrassHeight", height);
    stream.ReadValue(L"GrassSpec");
    int32_t edge = 1;
    // Set again on failure, so the style is 1 even if the read changed edge.
    if (!stream.ReadInt(L"EdgeStyle", edge, 304))
        edge = 1;
    EdgeStyle = edge;
    // The shift comes before the clamp: an older height of 2 becomes 3, and an older 4 becomes 5
    // and is held at 4. The test against 2147483647 keeps the addition from overflowing.
    if (version < kVersion && height < 2147483647)
        ++height;
    // Older designs counted heights from 0 and may hold kinds past the fifteen there are.
    GrassWidth = std::clamp(width, 0, 2);
    GrassHeight = std::clamp(height, 0, 4);
    // The low 24 bits keep the stored order and the top byte is cleared for the class, so a stored
    // 0x05000012 keeps only 0x12 of its own.
    RenderPriority = (RenderPriority & 0x00FFFFFF) | kRenderClass;
    UpdatePriority = (UpdatePriority & 0x00FFFFFF) | kUpdateClass;
    MarkChanged(1);
}

// ---- Rebuild ----

void Region::ComputeBounds()
{
    bounds = m_shape.poly.GetBounds();
    // An outline with no points gets the empty box, unpadded, which Rebuild recognises and then
    // takes no tiles.
    if (Box3IsEmpty(bounds) || m_shape.poly.points.empty()) {
        bounds = kEmptyBox3;
        return;
    }
    // Rebuild picks ground tiles by these bounds, so the margin of two cells brings in tiles just
    // outside the outline as well.
    const float grow = 2.0f * Terrain::CellWidth;
    bounds.minX -= grow;
    bounds.maxX += grow;
    bounds.minZ -= grow;
    bounds.maxZ += grow;
    bounds.minY -= 1.0f;
    bounds.maxY += 1.0f;
}

void Region::Rebuild()
{
    m_shape.Rebuild(0, 0.0f);
    outlineSelfIntersects = OutlineCrossesItself();
    // During an edit only the shape and the crossing flag are kept up to date; the rest stays as
    // last built until a rebuild after editing.
    if (IsEditing())
        return;
    outlineTooDetailed = RefuseOutlineDetail(m_shape.poly.points, m_detailTold);
    // An outline refused as too detailed must not go on showing what an earlier one built, so
    // those pieces are dropped.
    if (outlineTooDetailed) {
        m_outlineTree.reset();
        groundTiles.clear();
        FreeBorderMeshes();
        borderOutlines.clear();
        m_borderPlanLines.reset();
        m_planGeometry.reset();
        m_outlinePlanLine.reset();
        return;
    }
    // With none of the low 16 change bits set, what was built from the outline still holds and
    // only the border is gone over.
    if ((GetChangeMask() & 0xFFFF) == 0) {
        BuildBorder(false);
        return;
    }
    // Dropped so that GetOutlineBsp makes a new tree from the changed outline when next asked.
    m_outlineTree.reset();
    ComputeBounds();
    RebuildPlanFill();
    const Terrain* terrain = Terrain::Current;
    // The empty rectangle stands when there is no terrain or no bounds, and loops over tileRect
    // then do nothing.
    VertexRect tiles{0, 0, 0, 0};
    if (terrain && !Box3IsEmpty(bounds))
        tiles = terrain->GetTileRange(terrain->GetCellRect({bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ}));
    tileRect[0] = tiles.left;
    tileRect[1] = tiles.top;
    tileRect[2] = tiles.right;
    tileRect[3] = tiles.bottom;
    boundsAtLastBuild = bounds;
    SetTileResolution();
    BuildGroundTiles();
    BuildBorder(true);
}

bool Region::OutlineCrossesItself() const
{
    if (SkipOutlineCheck())
        return false;
    std::vector<Vec2> plan;
    plan.reserve(m_shape.poly.points.size());
    // Heights are left out, so two edges that pass over each other count as crossing.
    for (const Vec3& p : m_shape.poly.points)
        plan.push_back({p.x, p.z});
    return PolylineSelfIntersects(plan, true);
}

void Region::RebuildPlanFill()
{
    m_planGeometry = BuildPlanShapeGeom(GetOutline().points, planTextureMatrix, kNone);
    m_borderPlanLines.reset();
    m_outlinePlanLine.reset();
}

OutlineBsp* Region::GetOutlineBsp()
{
    // Built on first request and kept by the region; the pointer holds only until Rebuild drops
    // the tree.
    if (!m_outlineTree) {
        m_outlineTree = std::make_unique<OutlineBsp>();
        // The span of -3600 to 3600 matches the limits of the height row.
        m_outlineTree->BuildFrom3D(GetOutline().points, -3600.0f, 3600.0f, false, 0.05f);
    }
    return m_outlineTree.get();
}

void Region::FreeBorderMeshes()
{
    // Clearing the entries is enough, as each one deletes its meshes when destroyed.
    borderMeshes.clear();
    m_borderPlanFill.reset();
}

void Region::FreeStripMeshes()
{
    stripMeshes.clear();
    m_stripPlanFill.reset();
}

int Region::GrassKind() const
{
    if (!AddGrass)
        return 0;
    // Numbers the kinds 1 to 15, five heights to each width, with 0 left for no grass: width 1 and
    // height 2 give 2 + 5 + 1 = 8.
    return std::clamp(GrassHeight, 0, 4) + 5 * std::clamp(GrassWidth, 0, 2) + 1;
}

// ---- Picking ----

bool Region::AcceptsPick(const PickQuery& query) const { return (query.Flags & 0x10000) && query.Mode == 1; }

void Region::IntersectRay(PickQuery& query)
{
    // The ground is searched with a query of its own, so a hit there does not reach the caller
    // before it is known to lie in the region.
    PickQuery ground;
    PickQuery::Init(ground, query.Start, query.End, 0x10000);
    if (Terrain* terrain = Terrain::Current) {
        terrain->IntersectGroundPlane(ground);
        // Only tiles from the last Rebuild's range are tried, with right and bottom not included;
        // at resolution index 1 the plane alone decides.
        if (DesignSettings().TerrainResIndex != 1)
            for (int row = tileRect[1]; row < tileRect[3]; ++row)
                for (int column = tileRect[0]; column < tileRect[2]; ++column)
                    terrain->IntersectTile(ground, column, row);
    } else if (std::fabs(query.End.y - query.Start.y) > 1e-6f) {
        // No terrain: the ground is the plane y = 0.
        const float t = -query.Start.y / (query.End.y - query.Start.y);
        // Only a crossing between the two ends counts: from height 10 to -10 t is 0.5, halfway.
        // Level rays do not get here, which avoids a division by zero.
        if (t >= 0.0f && t <= 1.0f) {
            const Vec3 p = query.Start + (query.End - query.Start) * t;
            PickQuery::RecordHit(ground, nullptr, p, {0, 1, 0}, Length(p - query.Start), 0, 0);
        }
    }
    // A ray that misses the ground cannot pick the outline either.
    if (!ground.Hit)
        return;

    const Poly& outline = GetOutline();
    // The outline, nearer along the ray than the ground inside it.
    PickQuery edge = query;
    // The copy must not call back to the caller or carry over an earlier hit, which would be taken
    // for one on this outline.
    edge.OnHit = nullptr;
    edge.Hit = false;
    m_shape.PickOutline(edge, this);
    if (edge.Hit && edge.HitObject == this)
        PickQuery::RecordHit(query, this, edge.HitPoint, {0, 1, 0}, Length(edge.HitPoint - query.Start), 0, 0);

    // An open outline has no inside. Hits on the surface pass -1 where hits on the outline pass 0,
    // so the two can be told apart.
    if (outline.closed && PointInPolygonXZ(outline.points, Vec2{ground.HitPoint.x, ground.HitPoint.z}))
        PickQuery::RecordHit(query, this, ground.HitPoint, ground.HitNormal, ground.HitDist, -1, 0);
}

// ---- Material list ----

void Region::AddToMaterialList() { ListMaterialRows(6099, 9230); }

void Region::ListMaterialRows(int surfaceId, int borderId)
{
    DesignHost& design = TheDesignHost();
    float borderTotal = 0.0f;
    // One row per distinct border picture.
    std::vector<std::pair<std::wstring, float>> borderAreas;
    MaterialAreaTable table;
    // The border is measured in plan, by its faces turned up.
    table.entries.push_back({uint32_t(kBorderMaterialKind), 0, {}});
    for (const BorderTileMeshes& entry : borderMeshes)
        for (const ModelMesh* mesh : entry.meshes)
            if (mesh && mesh->data)
                AddMaterialAreas(mesh->material, mesh->data->vertices.data(), mesh->data->indices.data(),
                                 int(mesh->data->indices.size()), table, nullptr);
    for (const MaterialAreaTable::Entry& e : table.entries) {
        if (e.materialId != uint32_t(kBorderMaterialKind))
            continue;
        // Rows without area are left out, and a row without a texture name is listed under the
        // border's own picture.
        for (const MaterialAreaTable::Row& row : e.rows)
            if (row.area != 0)
                borderAreas.push_back({row.textureName.empty() ? borderMaterial.material3D.texture : row.textureName,
                                       float(row.area)});
    }
    for (const auto& [texture, area] : borderAreas) {
        design.AddMaterialListRow(6066, borderId, GetTextureDisplayName(texture), area, 9, 0);
        borderTotal += area;
    }
    const Poly& outline = GetOutline();
    // The surface gets what the border leaves: an outline of 400 with 60 of border lists 340.
    const float d = (outline.points.size() >= 3 ? PolygonAreaXZ(outline.points) : 0.0f) - borderTotal;
    // A remainder of 0.1 or less, or a negative one where the border measures more than the
    // outline, gets no row.
    if (d > 0.1f)
        design.AddMaterialListRow(6066, surfaceId, GetTextureDisplayName(surfaceMaterial.material3D.texture), d, 9, 0);
}
