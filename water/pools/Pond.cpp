/*
 * Keeps a pond's stored values and carries them between the class default table, the property
 * rows, the design file and the material list. The same row ids run through it: InitDefaultProps
 * fills the table, InitFromTool and AssignShape read it, and ListProperties, SetProperty and
 * GetProperty work on the placed pond. Numbers such as the rock size are stored as given, and the
 * InUse functions bring them into range for a build. Depth is negative in TopologyHeight and
 * positive in the rows, and waterEffect is one above its row's value, so both change form between
 * field and row.
 */
#include "water/pools/Pond.h"

#include "animation/PondFish.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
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
#include "water/features/RockShoreRows.h"
#include "water/pools/PondPropDlg.h"
#include "water/pools/WaterEffectChoices.h"

#include <algorithm>
#include <cmath>

using namespace rockshore;

namespace {

enum PondRowType { kPondTitle = 0, kPondGroup = 1, kPondStatic = 2, kPondNumber = 4, kPondTexture = 5,
                   kPondToggle = 11, kPondCheckbox = 12, kPondList = 13, kPondCurveType = 23, kPondDivider = 24,
                   kPondShapeOptions = 25 };

std::wstring PondText(int id) { return StringTable::Text(uint32_t(id)); }

// The pond's depth goes down to 240 inches, its slider to 120.
constexpr float kMaxDepth = 240, kSoftMaxDepth = 120;
// The ids match the cases in SetProperty: 80 turns the rocks on, 92 smooths them, 91 is their
// size. They stand by position, so sorting them would swap rows.
constexpr rockshore::RockRowIds kRockRows{79, 80, 90, 92, 91};

} // namespace

PropList& Pond::DefaultProps()
{
    // Made on the first call and empty until InitDefaultProps has run.
    static PropList table;
    return table;
}

void Pond::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A later call changes nothing, which keeps values altered in the table since.
    if (!table.empty())
        return;
    // Of the region's rows only its material group and fill rows stay.
    AddDefaultsHead(table, kNameId, [](int id) { return id >= 12 && id <= 34; });
    Region::AddMaterialDefaults(table, kSurfaceBase, kFillTexture, kFillFolders, 6321, 5329, kClassId);
    table.Set(OptionsGroup(kClassName));
    table.Set(DepthRow(24, kMaxDepth, kSoftMaxDepth));
    table.Set(TaperRow(0));
    table.Set(LevelRow(94, 90));
    table.Set(Prop(95, L"1", kPondList, BuildWaterEffectChoices(), {}, {}, 0, 0));
    table.Set(EdgeRow(1));
    table.Set(Prop(97, L"1", kPondCheckbox, PondText(9752), {}, {}, 0, 0));
    table.Set(Prop(96, L"0", kPondCheckbox, PondText(9994), {}, {}, 0, 0));
    AddOutlineRows(table, 1);
    AddRockGroup(table, kRockRows, kClassName, false, true);
    ObjectMaterial::AddMaterialRow(kRockBase, kRockTexture, kRockFolders, PondText(6359), PondText(5333), table,
                                   kClassId, 2);
    AddRockShapeRows(table, kRockRows, true, 18);
    // Registered last, once the table holds its rows.
    RegisterDefaultProps(kClassId, table);
}

Pond::Pond(const ObjectHandle& handle) : Region(handle)
{
    SetUpShore(*this, kClassId, kUpdatePriority, rockModel, rockMaterial, kRockBase, kRockTexture, 5329);
    AddBorder = false;
}

Pond::~Pond()
{
    // The fish were made with a reference to this pond and the splashes were placed against its
    // water, so both go before the water does.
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
    // The flag decides, not the model, which can still exist while the border is off.
    if (rockBorder)
        if (Model* model = GetRockModel())
            models.push_back(model);
}

// ---- Values in use ----

float Pond::DepthInUse() const
{
    // A height of -24 gives 24 and a positive height gives 0. The finite test comes first because
    // clamp would let a NaN through. The cap is wider than the row's 240, so a deeper stored basin
    // keeps its depth.
    return std::isfinite(TopologyHeight) ? std::clamp(-TopologyHeight, 0.0f, 3600.0f) : 24.0f;
}

float Pond::WaterLevelInUse() const
{
    // Percent of the depth. At 90 in a 24 inch basin BuildWater takes off 2.4 and adds 2, which
    // puts the water 0.4 below the lowest rim sample.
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
    // The sign of the polygon area depends on which way the outline runs, so it is dropped.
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
    // The table holds a positive depth: 24 there becomes -24 here.
    TopologyHeight = -DefaultNumber(table, 36);
    rockSize = DefaultNumber(table, 91);
    rockSmooth = DefaultInteger(table, 92) > 0;
    waterLevel = DefaultNumber(table, 94);
    rockBorder = DefaultInteger(table, 80) > 0;
    // The list counts from 0 and the field from 1, so the default row value 1 gives effect 2.
    waterEffect = DefaultInteger(table, 95) + 1;
    addFish = DefaultInteger(table, 97) > 0;
    addSteam = DefaultInteger(table, 96) > 0;
    surfaceMaterial.ApplyProps(table);
    rockMaterial.ApplyProps(DefaultProps());
    OutlineFromTool(m_shape, points, pointTypes);
    AssignRenderPriority();
    UpdatePriority = kUpdatePriority;
    MarkChanged(1);
}

void Pond::AssignShape(const Shape& shape, int sourceClassId, const PropList* table)
{
    OutlineFromShape(m_shape, shape);
    // An outline of another kind of object gets rocks on every edge; a pond's keeps its own.
    if (sourceClassId != kClassId)
        for (Curve* c : m_shape.curves)
            if (c)
                for (CurvePoint& p : c->points)
                    p.data[0] = 1.0f;
    // With a table the two materials come from it, while depth, rock size and water values come
    // from the class defaults. Without one, as from TakeShape, the pond keeps its values and only
    // the outline changes.
    if (table) {
        const PropList& defaults = DefaultProps();
        surfaceMaterial.ApplyProps(*table);
        rockMaterial.ApplyProps(*table);
        TopologyHeight = -DefaultNumber(defaults, 36);
        rockSize = DefaultNumber(defaults, 91);
        rockSmooth = DefaultInteger(defaults, 92) > 0;
        waterLevel = DefaultNumber(defaults, 94);
        waterEffect = DefaultInteger(defaults, 95) + 1;
        addFish = DefaultInteger(defaults, 97) > 0;
        addSteam = DefaultInteger(defaults, 96) > 0;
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
    AddSelectionHead(props, *this, kNameId, kMaxDepth, kSoftMaxDepth, 94, waterLevel);
    props.Set(Prop::MakeTyped(95, waterEffect - 1, kPondList, BuildWaterEffectChoices(), {}));
    props.Set(EdgeRow(EdgeStyle));
    props.Set(Prop::MakeChoice(97, addFish ? 1 : 0, PondText(9752)));
    props.Set(Prop::MakeChoice(96, addSteam ? 1 : 0, PondText(9994)));
    AddOutlineRows(props, m_shape.GetCommonPointType(false));
    AddRockGroup(props, kRockRows, kClassName, true, rockBorder);
    rockMaterial.GetProps(props);
    AddRockShapeRows(props, kRockRows, rockSmooth, rockSize);
    props.Set(Prop(93, L"#9319", kPondToggle, {}, {}, {}, 0, 0));
    AddMeasureRows(props, kClassName, PlanArea(), Perimeter());
    // Volume uses the limited depth: 24 inches over 14400 square inches gives 345600 x 0.75 =
    // 259200 cubic inches.
    props.Set(Prop(98, FormatValue(kValueVolume, Volume(), 1), kPondStatic, PondText(6697), {}, {}, 0, 0));
}

// The rock material is asked first, then the pond's own rows, and what is left goes to Region,
// which then handles the change without the MarkChanged below.
void Pond::SetProperty(int id, const std::wstring& value)
{
    if (rockMaterial.SetProp(id, value, nullptr)) {
        // The rocks take the new picture at once; the rebuild that follows lays them again.
        if (Model* model = GetRockModel(); rockBorder && model && model->Root()) {
            // Only meshes of the rock kind take the picture; others in the model keep theirs.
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
    case 36:
        // When SetDepth returns false the pond is not marked as changed.
        if (!SetDepth(TopologyHeight, value))
            return;
        break;
    case 80: rockBorder = Integer(value) > 0; break;
    // Not limited here: a size of 100 stays in the field and GetProperty returns it, while
    // RockSizeInUse gives the build 60. The water level is treated the same way.
    case 91: rockSize = Number(value); break;
    case 92: rockSmooth = Integer(value) > 0; break;
    case 94: waterLevel = Number(value); break;
    case 95: waterEffect = Integer(value) + 1; break;
    case 96: addSteam = Integer(value) > 0; break;
    case 97: addFish = Integer(value) > 0; break;
    default: Region::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

void Pond::GetProperty(int id, std::wstring& value) const
{
    // Same order as in SetProperty, so an id is read from the place it was written to.
    if (rockMaterial.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = FloatText(-TopologyHeight); return;
    case 91: value = FloatText(rockSize); return;
    case 94: value = FloatText(waterLevel); return;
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
    // Load reads these values in the same order with the region's part last, so a new value needs
    // its place in both.
    stream.WriteInt(L"PondFileVersion", kFileVersion);
    SaveRocks(stream, rockMaterial, rockSize, rockSmooth, waterLevel, rockBorder);
    stream.WriteInt(L"WaterEffect", waterEffect);
    stream.WriteInt(L"AddFish", addFish ? 1 : 0);
    stream.WriteInt(L"AddSteam", addSteam ? 1 : 0);
    Region::Save(stream);
}

void Pond::Load(PersistStream& stream)
{
    // The number is read past and not used; older ponds are told apart by the keys they lack.
    stream.ReadValue(L"PondFileVersion");
    // A pond without the key keeps its rocks as they are.
    LoadRocks(stream, rockMaterial, rockSize, rockSmooth, waterLevel, rockBorder, false);
    // Shared by the reads below. Each tests the result first, so a missing key cannot pick up the
    // number read before it.
    int32_t flag = 0;
    // A missing key gives 0, not the field's default of 2, and the list row then gets -1.
    waterEffect = stream.ReadInt(L"WaterEffect", flag) ? flag : 0;
    // Lines a later version tagged in front of it are not this version's.
    if (stream.ReadInt(L"AddFish", flag, 102))
        addFish = flag > 0;
    // A missing key turns steam off, whereas missing fish leave addFish as it was.
    addSteam = stream.ReadInt(L"AddSteam", flag) && flag > 0;
    stream.ReadValue(L"AdvRefl");
    Region::Load(stream);
    // Set after Region::Load so that these two hold whatever the region's part of the file
    // brought.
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
    // Rebuild sets the length to 0 before laying rocks, so a pond without a border lists no rock.
    if (rockLength > 0) {
        const std::wstring rock = GetTextureDisplayName(rockMaterial.texture);
        host.AddMaterialListRow(6066, 6102, rock, rockLength, kValueLength, 6086);
        host.AddMaterialListRow(6066, 6102, rock, rockVolume, kValueVolume, 6107);
    }
}
