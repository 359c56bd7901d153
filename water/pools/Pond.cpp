#include "water/pools/Pond.h"

#include "animation/PondFish.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/TextureDisplayName.h"
#include "shape/Curve.h"
#include "water/features/BuildRockBorderEdges.h"
#include "water/pools/PondPropDlg.h"
#include "water/pools/WaterEffectChoices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

enum PondRowType { kPondTitle = 0, kPondGroup = 1, kPondStatic = 2, kPondNumber = 4, kPondTexture = 5,
                   kPondToggle = 11, kPondCheckbox = 12, kPondList = 13, kPondCurveType = 23, kPondDivider = 24,
                   kPondShapeOptions = 25 };
constexpr int kPondPlainUnits = 0;
constexpr int kPondLengthUnits = 1;

std::wstring PondText(int id) { return StringTable::Text(uint32_t(id)); }

float PondNumber(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

int PondInteger(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring PondFloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

float PondDefaultNumber(const PropList& table, int id) { return table.Find(id) ? PondNumber(table.ValueOf(id)) : 0.0f; }
int PondDefaultInteger(const PropList& table, int id) { return table.Find(id) ? PondInteger(table.ValueOf(id)) : 0; }

Prop PondDepthRow(float depth)
{
    return Prop::MakeFloat(36, kPondLengthUnits, depth, 0, 12, 240, PondText(6423), 12, 120);
}
Prop PondTaperRow(float taper) { return Prop::MakeFloat(37, kPondPlainUnits, taper, 0, 0, 99, PondText(6558)); }
Prop PondLevelRow(float level) { return Prop::MakeFloat(94, kPondPlainUnits, level, 0, 0, 100, PondText(6559)); }
Prop PondEdgeRow(int style)
{
    return Prop(38, std::to_wstring(style), kPondList, PondText(10072) + L"," + PondText(10073), {}, {}, 0, 0);
}
Prop PondRockSizeRow(float size) { return Prop::MakeFloat(91, kPondLengthUnits, size, 1, 3, 60, PondText(6360)); }
Prop PondGroupRow(int id, int label, bool open)
{
    return Prop(id, PondText(label), kPondGroup, open ? L"1" : L"0", Pond::kClassName, {}, 0, 0);
}

} // namespace

PropList& Pond::DefaultProps()
{
    static PropList table;
    return table;
}

void Pond::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(78, FormatWithText(PondText(6438), PondText(kNameId)), kPondTitle, {}, {}, {}, 0, 0));
    Region::BuildPropertyTable();
    // Of the region's rows only its material group and fill rows stay.
    for (const Prop& row : Region::DefaultProps())
        if (row.type != kPondTitle && row.id >= 12 && row.id <= 34)
            table.Set(row);
    Region::AddMaterialDefaults(table, kSurfaceBase, kFillTexture, kFillFolders, 6321, 5329, kClassId);
    table.Set(PondGroupRow(35, 6229, true));
    table.Set(PondDepthRow(24));
    table.Set(PondTaperRow(0));
    table.Set(PondLevelRow(90));
    table.Set(Prop(95, L"1", kPondList, BuildWaterEffectChoices(), {}, {}, 0, 0));
    table.Set(PondEdgeRow(1));
    table.Set(Prop(97, L"1", kPondCheckbox, PondText(9752), {}, {}, 0, 0));
    table.Set(Prop(96, L"0", kPondCheckbox, PondText(9994), {}, {}, 0, 0));
    table.Set(Prop(39, PondText(6286), kPondToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(40, {}, kPondShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(41, 1, kPondCurveType, PondText(6121), {}));
    table.Set(PondGroupRow(79, 6561, false));
    table.Set(Prop(80, L"1", kPondCheckbox, PondText(6568), {}, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kRockBase, kRockTexture, kRockFolders, PondText(6359), PondText(5333), table,
                                   kClassId, 2);
    table.Set(Prop(90, {}, kPondDivider, {}, {}, {}, 0, 0));
    table.Set(Prop(92, L"1", kPondCheckbox, PondText(6361), {}, {}, 0, 0));
    table.Set(PondRockSizeRow(18));
    RegisterDefaultProps(kClassId, table);
}

Pond::Pond(const ObjectHandle& handle) : Region(handle)
{
    SetStateBits(0x2 | 0x4 | 0x1000 | 0x40000 | 0x100000, true);
    UpdatePriority = kUpdatePriority;
    AddBorder = false;
    AddGrass = false;
    rockModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"RockBorder")));
    SetUpMaterial(surfaceMaterial, kSurfaceBase, kFillTexture, kFillFolders, 6321, 5329, kClassId);
    SetUpRockMaterial(rockMaterial, kRockBase, kClassId, kRockFolders, kRockTexture);
}

Pond::~Pond()
{
    fish.reset();
    splashes.Clear();
    water.Clear();
}

std::wstring Pond::GetTypeLabel(int& nameId) const
{
    nameId = kNameId;
    return GetDetailText();
}

Model* Pond::GetRockModel() const { return static_cast<Model*>(rockModel.Get()); }

void Pond::GetModels(std::vector<Model*>& models) const
{
    if (rockBorder)
        if (Model* model = GetRockModel())
            models.push_back(model);
}

// ---- Values in use ----

float Pond::DepthInUse() const
{
    return std::isfinite(TopologyHeight) ? std::clamp(-TopologyHeight, 0.0f, 3600.0f) : 24.0f;
}

float Pond::WaterLevelInUse() const
{
    return std::isfinite(waterLevel) ? std::clamp(waterLevel, 0.0f, kMaxWaterLevel) : 90.0f;
}

float Pond::RockSizeInUse() const
{
    return std::isfinite(rockSize) ? std::clamp(rockSize, kMinRockSize, kMaxRockSize) : 18.0f;
}

int Pond::WaterEffectInUse() const { return std::clamp(waterEffect, 0, kMaxWaterEffect); }

float Pond::PlanArea() const
{
    const std::vector<Vec3>& samples = m_shape.poly.points;
    return samples.size() >= 3 ? std::fabs(PolygonAreaXZ(samples)) : 0.0f;
}

float Pond::Perimeter() const
{
    const std::vector<Vec3>& samples = m_shape.poly.points;
    return samples.empty() ? 0.0f : PolylineLength(samples.data(), int(samples.size()), true);
}

// ---- Making ----

void Pond::InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, const PropList& table)
{
    TopologyHeight = -PondDefaultNumber(table, 36);
    rockSize = PondDefaultNumber(table, 91);
    rockSmooth = PondDefaultInteger(table, 92) > 0;
    waterLevel = PondDefaultNumber(table, 94);
    rockBorder = PondDefaultInteger(table, 80) > 0;
    waterEffect = PondDefaultInteger(table, 95) + 1;
    addFish = PondDefaultInteger(table, 97) > 0;
    addSteam = PondDefaultInteger(table, 96) > 0;
    surfaceMaterial.ApplyProps(table);
    rockMaterial.ApplyProps(DefaultProps());
    std::vector<int> types = pointTypes;
    types.resize(points.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, points, types, true);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    m_shape.SetPointData(0, 1.0f, true, false);
    AssignRenderPriority();
    UpdatePriority = kUpdatePriority;
    MarkChanged(1);
}

void Pond::AssignShape(const Shape& shape, int sourceClassId, const PropList* table)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    if (!m_shape.curves.empty() && m_shape.curves[0])
        m_shape.curves[0]->SetClosed(true, false);
    // An outline of another kind of object gets rocks on every edge; a pond's keeps its own.
    if (sourceClassId != kClassId)
        for (Curve* c : m_shape.curves)
            if (c)
                for (CurvePoint& p : c->points)
                    p.data[0] = 1.0f;
    if (table) {
        const PropList& defaults = DefaultProps();
        surfaceMaterial.ApplyProps(*table);
        rockMaterial.ApplyProps(*table);
        TopologyHeight = -PondDefaultNumber(defaults, 36);
        rockSize = PondDefaultNumber(defaults, 91);
        rockSmooth = PondDefaultInteger(defaults, 92) > 0;
        waterLevel = PondDefaultNumber(defaults, 94);
        waterEffect = PondDefaultInteger(defaults, 95) + 1;
        addFish = PondDefaultInteger(defaults, 97) > 0;
        addSteam = PondDefaultInteger(defaults, 96) > 0;
        AssignRenderPriority();
        UpdatePriority = kUpdatePriority;
    }
    MarkChanged(1);
}

// ---- Properties ----

std::unique_ptr<PropDlg> Pond::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PondPropDlg>(selection);
}

void Pond::ListProperties(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(78, FormatWithText(PondText(6445), PondText(kNameId)), kPondTitle, {}, {}, {}, 0, 0));
    PropList region;
    Region::ListProperties(region);
    for (const Prop& row : region)
        if (row.type != kPondTitle && !(row.id >= 35 && row.id <= 77))
            props.Set(row);
    props.Set(PondGroupRow(35, 6229, true));
    props.Set(PondDepthRow(-TopologyHeight));
    props.Set(PondTaperRow(TopologyTaper));
    props.Set(PondLevelRow(waterLevel));
    props.Set(Prop::MakeTyped(95, waterEffect - 1, kPondList, BuildWaterEffectChoices(), {}));
    props.Set(PondEdgeRow(EdgeStyle));
    props.Set(Prop::MakeChoice(97, addFish ? 1 : 0, PondText(9752)));
    props.Set(Prop::MakeChoice(96, addSteam ? 1 : 0, PondText(9994)));
    props.Set(Prop(39, PondText(6286), kPondToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(40, {}, kPondShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(41, m_shape.GetCommonPointType(false), kPondCurveType, PondText(6121), {}));
    props.Set(PondGroupRow(79, 6561, true));
    props.Set(Prop(80, std::to_wstring(rockBorder ? 1 : 0), kPondCheckbox, PondText(6568), {}, {}, 0, 0));
    rockMaterial.GetProps(props);
    props.Set(Prop(90, {}, kPondDivider, {}, {}, {}, 0, 0));
    props.Set(Prop(92, std::to_wstring(rockSmooth ? 1 : 0), kPondCheckbox, PondText(6361), {}, {}, 0, 0));
    props.Set(PondRockSizeRow(rockSize));
    props.Set(Prop(93, L"#9319", kPondToggle, {}, {}, {}, 0, 0));
    props.Set(PondGroupRow(75, 1928, false));
    const float area = PlanArea();
    props.Set(Prop(76, FormatValue(kValueArea, area, 1), kPondStatic, PondText(6248), {}, {}, 0, 0));
    props.Set(Prop(77, FormatValue(kValueLength, Perimeter(), 0), kPondStatic, PondText(6358), {}, {}, 0, 0));
    props.Set(Prop(98, FormatValue(kValueVolume, Volume(), 1), kPondStatic, PondText(6697), {}, {}, 0, 0));
}

void Pond::SetProperty(int id, const std::wstring& value)
{
    if (rockMaterial.SetProp(id, value, nullptr)) {
        // The rocks take the new picture at once; the rebuild that follows lays them again.
        if (Model* model = GetRockModel(); rockBorder && model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, true, 0);
            for (ModelMesh* mesh : meshes)
                if (mesh && mesh->material.type == uint32_t(kRockMeshKind))
                    mesh->material.SetTexture(rockMaterial, kRockMeshKind);
        }
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 36: {
        const float depth = PondNumber(value);
        if (std::fabs(TopologyHeight + depth) < 1e-5f)
            return;
        TopologyHeight = -depth;
        break;
    }
    case 80: rockBorder = PondInteger(value) > 0; break;
    case 91: rockSize = PondNumber(value); break;
    case 92: rockSmooth = PondInteger(value) > 0; break;
    case 94: waterLevel = PondNumber(value); break;
    case 95: waterEffect = PondInteger(value) + 1; break;
    case 96: addSteam = PondInteger(value) > 0; break;
    case 97: addFish = PondInteger(value) > 0; break;
    default: Region::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

void Pond::GetProperty(int id, std::wstring& value) const
{
    if (rockMaterial.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = PondFloatText(-TopologyHeight); return;
    case 91: value = PondFloatText(rockSize); return;
    case 94: value = PondFloatText(waterLevel); return;
    case 80: value = std::to_wstring(rockBorder ? 1 : 0); return;
    case 92: value = std::to_wstring(rockSmooth ? 1 : 0); return;
    case 95: value = std::to_wstring(waterEffect - 1); return;
    case 96: value = std::to_wstring(addSteam ? 1 : 0); return;
    case 97: value = std::to_wstring(addFish ? 1 : 0); return;
    default: Region::GetProperty(id, value); return;
    }
}

// ---- Design file ----

void Pond::Save(PersistStream& stream)
{
    stream.WriteInt(L"PondFileVersion", kFileVersion);
    rockMaterial.Save(stream);
    stream.WriteValue(L"RockSize", FloatToText(rockSize, 0));
    stream.WriteInt(L"RockSmooth", rockSmooth ? 1 : 0);
    stream.WriteValue(L"WaterLevel", FloatToText(waterLevel, 0));
    stream.WriteInt(L"RockBorder", rockBorder ? 1 : 0);
    stream.WriteInt(L"WaterEffect", waterEffect);
    stream.WriteInt(L"AddFish", addFish ? 1 : 0);
    stream.WriteInt(L"AddSteam", addSteam ? 1 : 0);
    Region::Save(stream);
}

void Pond::Load(PersistStream& stream)
{
    stream.ReadValue(L"PondFileVersion");
    rockMaterial.Load(stream);
    // Stored numbers stay as they were (the panel shows them); the builds bound what they use.
    // One that is not a number keeps the pond's value.
    float number = 0;
    if (stream.ReadFloat(L"RockSize", number) && !std::isnan(number))
        rockSize = number;
    int32_t flag = 0;
    if (stream.ReadInt(L"RockSmooth", flag))
        rockSmooth = flag > 0;
    if (stream.ReadFloat(L"WaterLevel", number) && !std::isnan(number))
        waterLevel = number;
    if (stream.ReadInt(L"RockBorder", flag))
        rockBorder = flag > 0;
    waterEffect = stream.ReadInt(L"WaterEffect", flag) ? flag : 0;
    // Lines a later version tagged in front of it are not this version's.
    if (stream.ReadInt(L"AddFish", flag, 102))
        addFish = flag > 0;
    addSteam = stream.ReadInt(L"AddSteam", flag) && flag > 0;
    stream.ReadValue(L"AdvRefl");
    Region::Load(stream);
    UpdatePriority = kUpdatePriority;
    AddGrass = false;
}

// ---- Material list ----

void Pond::AddToMaterialList()
{
    const std::wstring fill = GetTextureDisplayName(surfaceMaterial.material3D.texture);
    const float area = PlanArea();
    DesignHost& host = TheDesignHost();
    host.AddMaterialListRow(6069, 6096, fill, area, kValueArea, 6072);
    host.AddMaterialListRow(6069, 6096, fill, Perimeter(), kValueLength, 6093);
    host.AddMaterialListRow(6069, 6096, fill, Volume(), kValueVolume, 6107);
    if (rockLength > 0) {
        const std::wstring rock = GetTextureDisplayName(rockMaterial.texture);
        host.AddMaterialListRow(6066, 6102, rock, rockLength, kValueLength, 6086);
        host.AddMaterialListRow(6066, 6102, rock, rockVolume, kValueVolume, 6107);
    }
}
