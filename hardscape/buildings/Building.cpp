#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/BuildingPropDlg.h"
#include "hardscape/buildings/RowText.h"

#include "core/Log.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/TextureSpec.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum BuildingRowType { kRowTitle = 0, kRowGroup = 1, kRowStatic = 2, kRowToggle = 11, kRowShapeOptions = 25,
                       kRowCurveCommands = 29 };
constexpr int kLengthUnits = 1;
constexpr int kAngleUnits = 3;

// Texts of the rows (the house's own block of the string table).
enum BuildingText : uint32_t {
    kTextHouse = 6431, kTextAdd = 6438, kTextTitle = 6445, kTextOptions = 6229, kTextElevation = 6289,
    kTextEditPoints = 6286, kTextOverhang = 9234, kTextEditRoofType = 6513, kTextInformation = 1928,
    kTextArea = 6248, kTextPerimeter = 6358, kTextRoofMaterialGroup = 62760, kTextWallMaterialGroup = 62761,
    kTextGableMaterialGroup = 62762, kTextSameAsWall = 62763, kTextWallHeight = 62764, kTextTrimColor = 62765,
    kTextAddCornerTrim = 62766, kTextTrimWidth = 62767, kTextRoof = 62768, kTextPitch = 62769,
    kTextUpperOffset = 62770, kTextRidgeWidth = 62771, kTextUseLegacy = 62772, kTextAddGutters = 62773,
    kTextAddRidgeCaps = 62774, kTextAddUpperPitch = 62775, kTextUpperPitch = 62776, kTextRoofMaterial = 62777,
    kTextRoofing = 62778, kTextWallMaterial = 62779, kTextSiding = 62780, kTextGableMaterial = 62781,
};

const std::wstring& Text(uint32_t id) { return StringTable::Text(id); }

// The stored colour has red in the third byte.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

void SetUpMaterial(ObjectMaterial& m, int base, const wchar_t* texture, const wchar_t* folders, uint32_t label,
                   uint32_t title, int kind, int rowFlags)
{
    m.baseId = base;
    m.texture = texture;
    m.folderList = folders;
    m.label = Text(label);
    m.browserTitle = Text(title);
    m.classId = Building::kClassId;
    m.materialKind = kind;
    m.RowFlags = rowFlags;
    m.UpdateUVTransform();
}

Prop Group(int id, uint32_t text, const wchar_t* params)
{
    return Prop(id, Text(text), kRowGroup, params, Building::kClassName, {}, 0, 0);
}

Prop Check(int id, bool on, uint32_t text) { return Prop::MakeChoice(id, on ? 1 : 0, Text(text), {}, 0); }

// The option rows shared by the panel of a selection and the class defaults, in their order;
// the defaults leave out the curve commands.
void AddOptionRows(PropList& props, const Building& b, bool defaults)
{
    props.Set(Group(56, kTextOptions, L"1"));
    props.Set(Prop::MakeFloat(57, kLengthUnits, b.WallHeight, 0, 0, 3600, Text(kTextWallHeight), 0, 360, 1, 0));
    props.Set(Prop::MakeFloat(58, kLengthUnits, b.Elevation, 0, -3600, 3600, Text(kTextElevation), 0, 360, 1, 0));
    props.Set(Prop::MakeColor(64, b.TrimColor, Text(kTextTrimColor)));
    props.Set(Check(62, b.AddCornerTrim, kTextAddCornerTrim));
    props.Set(Prop::MakeFloat(63, kLengthUnits, b.TrimWidth, 2, 1, 12, Text(kTextTrimWidth), -9999999.0f, 9999999.0f,
                              1, 0));
    props.Set(Prop(59, Text(kTextEditPoints), kRowToggle, L"0,2", {}, {}, 0, 0));
    props.Set(Prop(60, {}, kRowShapeOptions, {}, {}, {}, 0, 0));
    if (!defaults)
        props.Set(Prop(61, {}, kRowCurveCommands, {}, {}, {}, 0, 0));
    props.Set(Group(65, kTextRoof, L"1"));
    props.Set(Prop::MakeFloat(66, kAngleUnits, b.RoofPitch, 0, 0, 70, Text(kTextPitch), -9999999.0f, 9999999.0f, 1, 0));
    props.Set(Prop::MakeFloat(67, kLengthUnits, b.RoofOverhang, 0, 0, 48, Text(kTextOverhang), -9999999.0f,
                              9999999.0f, 1, 0));
    // The slider starts below the hard minimum, as it always has.
    props.Set(Prop::MakeFloat(69, kLengthUnits, b.UpperOffset, 0, 6, 2400, Text(kTextUpperOffset), 1, 360, 1, 0));
    props.Set(Prop::MakeFloat(70, kLengthUnits, b.RidgeWidth, 0, 2, 16, Text(kTextRidgeWidth), -9999999.0f,
                              9999999.0f, 1, 0));
    props.Set(Check(68, b.UseLegacy, kTextUseLegacy));
    props.Set(Check(71, b.AddGutters, kTextAddGutters));
    props.Set(Check(72, b.AddRidgeCaps, kTextAddRidgeCaps));
    props.Set(Check(73, b.AddUpperPitch, kTextAddUpperPitch));
    props.Set(Prop::MakeFloat(74, kAngleUnits, b.UpperPitch, 0, 0, 70, Text(kTextUpperPitch), -9999999.0f,
                              9999999.0f, 1, 0));
}

} // namespace

// ---- Class table ----

PropList& Building::DefaultProps()
{
    static PropList table;
    return table;
}

void Building::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Text(kTextAdd), Text(kTextHouse)), kRowTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kRowTitle)
            table.Set(row);
    const Building defaults;
    table.Set(Group(12, kTextRoofMaterialGroup, L"1"));
    const std::wstring whitePlan = FormatColorTextureSpec(0xFFFFFFFFu);
    LineStyle line;
    line.type = 1;
    line.width = 6.0f;
    line.corner = 1;
    line.color = 0xFF000000u;
    const std::wstring lineText = line.Format();
    ViewMaterial::AddDefaultProps(kRoofLookBase, kRoofTexture, kRoofFolders, Text(kTextRoofMaterial),
                                  Text(kTextRoofing), table, kClassId, &whitePlan, &lineText, 0x7a);
    table.Set(Group(35, kTextWallMaterialGroup, L"1"));
    ObjectMaterial::AddMaterialRow(kWallMaterialBase, kWallTexture, kWallFolders, Text(kTextWallMaterial),
                                   Text(kTextSiding), table, kClassId, 2);
    table.Set(Group(45, kTextGableMaterialGroup, L"0"));
    table.Set(Check(46, true, kTextSameAsWall));
    // A new building's gables start as its walls do.
    ObjectMaterial::AddMaterialRow(kGableMaterialBase, kWallTexture, kWallFolders, Text(kTextGableMaterial),
                                   Text(kTextSiding), table, kClassId, 2);
    AddOptionRows(table, defaults, true);
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Building::Building(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateBlocksGrass | StateSnowPass | StateElevation, true);
    MarkChanged(1);
    m_shape.edgeData = true;
    // Each wall's roof kind sits on the point it starts at: a footprint turned round on reading
    // would hand the kinds to the neighbouring walls.
    m_shape.autoOrient = false;
    // Wall objects read the base before the first rebuild: it starts at the elevation.
    BaseHeight = Elevation;
    GeneratedModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"Building")));
    RoofLook.HasTransparency = true;
    RoofLook.HasLineStyle = true;
    RoofLook.CustomView = false;
    RoofLook.SetBaseId(kRoofLookBase);
    SetUpMaterial(RoofLook.material3D, kRoofLookBase + 2, kRoofTexture, kRoofFolders, kTextRoofMaterial, kTextRoofing,
                  2, 3);
    SetUpMaterial(RoofLook.planMaterial, kRoofLookBase + 11, kRoofTexture, kRoofFolders, kTextRoofMaterial,
                  kTextRoofing, 3, 1);
    RoofLook.GetPlanTexture();
    SetUpMaterial(WallMaterial, kWallMaterialBase, kWallTexture, kWallFolders, kTextWallMaterial, kTextSiding, 2, 3);
    SetUpMaterial(GableMaterial, kGableMaterialBase, kGableTexture, kWallFolders, kTextGableMaterial, kTextSiding, 2,
                  3);
}

Building::~Building()
{
    for (ModelMesh* mesh : UncutWalls)
        DeleteModelMesh(mesh);
    if (PlanFill)
        DeleteModelMesh(PlanFill);
}

Model* Building::GetGeneratedModel() const { return static_cast<Model*>(GeneratedModel.Get()); }

int Building::RoofKind(float value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::round(double(value));
    // Far beyond every kind: still some other kind, never an overflowing conversion.
    return int(std::clamp(r, -1000.0, 1000.0));
}

// ---- Making ----

void Building::ApplyDefaults(const PropList& defaults)
{
    RoofLook.ApplyProps(defaults);
    WallMaterial.ApplyProps(defaults);
    GableMaterial.ApplyProps(defaults);
    auto number = [&](int id) {
        float v = 0.0f;
        if (const Prop* row = defaults.Find(id))
            TakeRowNumber(row->value, v);
        return v;
    };
    auto on = [&](int id) {
        const Prop* row = defaults.Find(id);
        return row && TakeRowSwitch(row->value);
    };
    WallHeight = number(57);
    Elevation = number(58);
    TrimWidth = number(63);
    RoofPitch = number(66);
    RoofOverhang = number(67);
    UpperOffset = number(69);
    RidgeWidth = number(70);
    UpperPitch = number(74);
    DefaultGable = on(46);
    AddCornerTrim = on(62);
    UseLegacy = on(68);
    AddGutters = on(71);
    AddRidgeCaps = on(72);
    AddUpperPitch = on(73);
    const Prop* colour = defaults.Find(64);
    TrimColor = colour ? TakeRowUnsigned(colour->value) : 0xFFFFFFFFu;
}

std::unique_ptr<PropDlg> Building::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<BuildingPropDlg>(selection);
}

void Building::InitFromPoints(const std::vector<Vec3>& points)
{
    InitDefaultProps();
    ApplyDefaults(DefaultProps());
    m_shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), true);
    m_shape.edgeData = true;
    for (Curve* curve : m_shape.curves)
        for (CurvePoint& p : curve->points)
            p.data[0] = 0.0f;
    RoofLook.planMaterial.SetFromText(FormatColorTextureSpec(0xFFFFFFFFu));
    MarkChanged(1);
}

void Building::SetShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = false;
    while (m_shape.curves.size() > 1) {
        delete m_shape.curves.back();
        m_shape.curves.pop_back();
    }
    m_shape.edgeData = true;
    if (!m_shape.curves.empty())
        m_shape.curves[0]->SetClosed(true, true);
    m_shape.SetPointType(0, true, false);
    if (sourceClassId != kClassId)
        for (Curve* curve : m_shape.curves)
            for (CurvePoint& p : curve->points)
                p.data[0] = 0.0f;
    if (defaults)
        ApplyDefaults(*defaults);
    RidgeTexture.Reset(nullptr);
    MarkChanged(1);
}

// ---- Properties ----

void Building::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Text(kTextTitle), Text(kTextHouse)), kRowTitle, {}, {}, {}, 0, 0));
    props.Set(Group(12, kTextRoofMaterialGroup, L"1"));
    RoofLook.GetProps(props);
    props.Set(Group(35, kTextWallMaterialGroup, L"1"));
    WallMaterial.GetProps(props);
    props.Set(Group(45, kTextGableMaterialGroup, L"0"));
    props.Set(Check(46, DefaultGable, kTextSameAsWall));
    GableMaterial.GetProps(props);
    AddOptionRows(props, *this, false);
    props.Set(Prop(75, Text(kTextEditRoofType), kRowToggle, L"0,1", {}, {}, 0, 0));
    props.Set(Group(76, kTextInformation, L"0"));
    const std::vector<Vec3>& outline = m_shape.poly.points;
    const float area = outline.size() >= 3 ? std::fabs(PolygonAreaXZ(outline)) : 0.0f;
    props.Set(Prop(77, FormatValue(kValueArea, area, 1), kRowStatic, Text(kTextArea), {}, {}, 0, 0));
    props.Set(Prop(78, FormatValue(kValueLength, m_shape.poly.GetPlanLength(), 0), kRowStatic, Text(kTextPerimeter),
                   {}, {}, 0, 0));
}

void Building::SetProperty(int id, const std::wstring& value)
{
    const std::wstring roofBefore = RoofLook.material3D.texture;
    if (RoofLook.SetProp(id, value, nullptr) || WallMaterial.SetProp(id, value, nullptr) ||
        GableMaterial.SetProp(id, value, nullptr)) {
        if (RoofLook.material3D.texture != roofBefore)
            RidgeTexture.Reset(nullptr);
        ApplyMaterialsToModel();
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 57: TakeRowNumber(value, WallHeight); break;
    case 58: TakeRowNumber(value, Elevation); break;
    case 63: TakeRowNumber(value, TrimWidth); break;
    case 66: TakeRowNumber(value, RoofPitch); break;
    case 67: TakeRowNumber(value, RoofOverhang); break;
    case 69: TakeRowNumber(value, UpperOffset); break;
    case 70: TakeRowNumber(value, RidgeWidth); break;
    case 74: TakeRowNumber(value, UpperPitch); break;
    case 46: DefaultGable = TakeRowSwitch(value); break;
    case 62: AddCornerTrim = TakeRowSwitch(value); break;
    case 68: UseLegacy = TakeRowSwitch(value); break;
    case 71: AddGutters = TakeRowSwitch(value); break;
    case 72: AddRidgeCaps = TakeRowSwitch(value); break;
    case 73: AddUpperPitch = TakeRowSwitch(value); break;
    case 64: TrimColor = TakeRowUnsigned(value); break;
    default: return;
    }
    MarkChanged(1);
}

void Building::GetProperty(int id, std::wstring& value) const
{
    if (RoofLook.GetProp(id, value, nullptr) || WallMaterial.GetProp(id, value, nullptr) ||
        GableMaterial.GetProp(id, value, nullptr))
        return;
    auto flag = [&](bool on) { value = on ? L"1" : L"0"; };
    switch (id) {
    case 57: value = RowFloatText(WallHeight); break;
    case 58: value = RowFloatText(Elevation); break;
    case 63: value = RowFloatText(TrimWidth); break;
    case 66: value = RowFloatText(RoofPitch); break;
    case 67: value = RowFloatText(RoofOverhang); break;
    case 69: value = RowFloatText(UpperOffset); break;
    case 70: value = RowFloatText(RidgeWidth); break;
    case 74: value = RowFloatText(UpperPitch); break;
    case 46: flag(DefaultGable); break;
    case 62: flag(AddCornerTrim); break;
    case 68: flag(UseLegacy); break;
    case 71: flag(AddGutters); break;
    case 72: flag(AddRidgeCaps); break;
    case 73: flag(AddUpperPitch); break;
    case 64: value = std::to_wstring(TrimColor); break;
    default: break;
    }
}

// ---- Keys ----

void Building::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    RoofLook.Save(stream);
    WallMaterial.Save(stream);
    GableMaterial.Save(stream);
    stream.WriteValue(L"WallHeight", FloatToText(WallHeight, 0));
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteValue(L"RoofPitch", FloatToText(RoofPitch, 0));
    stream.WriteValue(L"RoofOverhang", FloatToText(RoofOverhang, 0));
    stream.WriteInt(L"AddCornerTrim", AddCornerTrim ? 1 : 0);
    stream.WriteValue(L"TrimWidth", FloatToText(TrimWidth, 0));
    stream.WriteUnsigned(L"TrimColor", SwapRedBlue(TrimColor));
    stream.WriteInt(L"AddUpperPitch", AddUpperPitch ? 1 : 0);
    stream.WriteValue(L"UpperPitch", FloatToText(UpperPitch, 0));
    stream.WriteValue(L"UpperOffset", FloatToText(UpperOffset, 0));
    stream.WriteValue(L"RidgeWidth", FloatToText(RidgeWidth, 0));
    stream.WriteInt(L"AddGutters", AddGutters ? 1 : 0);
    stream.WriteInt(L"AddRidgeCaps", AddRidgeCaps ? 1 : 0);
    stream.WriteInt(L"UseLegacy", UseLegacy ? 1 : 0);
    stream.WriteInt(L"DefaultGable", DefaultGable ? 1 : 0);
    m_shape.Save(stream);
}

void Building::Load(PersistStream& stream)
{
    Object::Load(stream);
    // Records from before the version key start with the roof look, whose first key is its
    // material's own "Version" (202): that one is left for the material to read.
    int32_t version = 0;
    const size_t beforeVersion = stream.Tell();
    if (!stream.ReadInt(L"Version", version) || version < 300) {
        if (version != 0)
            stream.Seek(beforeVersion);
        version = 0;
    }
    RoofLook.Load(stream);
    WallMaterial.Load(stream);
    if (version > 301)
        GableMaterial.Load(stream);
    // A missing key, or one that holds no finite number, keeps the value.
    auto number = [&](const wchar_t* key, float& field) {
        std::wstring text;
        if (stream.ReadValue(key, text))
            TakeRowNumber(text, field);
    };
    auto flag = [&](const wchar_t* key, bool& field) {
        int32_t v = 0;
        if (stream.ReadInt(key, v))
            field = v > 0;
    };
    number(L"WallHeight", WallHeight);
    number(L"Elevation", Elevation);
    number(L"RoofPitch", RoofPitch);
    number(L"RoofOverhang", RoofOverhang);
    flag(L"AddCornerTrim", AddCornerTrim);
    number(L"TrimWidth", TrimWidth);
    uint32_t colour = 0;
    if (stream.ReadUnsigned(L"TrimColor", colour))
        TrimColor = SwapRedBlue(colour);
    flag(L"AddUpperPitch", AddUpperPitch);
    number(L"UpperPitch", UpperPitch);
    number(L"UpperOffset", UpperOffset);
    number(L"RidgeWidth", RidgeWidth);
    flag(L"AddGutters", AddGutters);
    flag(L"AddRidgeCaps", AddRidgeCaps);
    flag(L"UseLegacy", UseLegacy);
    flag(L"DefaultGable", DefaultGable);
    if (version < 302)
        UseLegacy = true;
    m_shape.Load(stream);
    m_shape.edgeData = true;
    // Wall objects read after the building place themselves on its base before it rebuilds.
    BaseHeight = Elevation;
    MarkChanged(1);
}

// ---- Placement ----

Mat4 Building::GetTransform() const { return m_shape.transform; }

void Building::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Vec3 Building::GetBasePosition() const
{
    Model* model = GetGeneratedModel();
    const Box3 box = model ? model->GetBounds() : kEmptyBox3;
    if (Box3IsEmpty(box))
        return {0, Elevation, 0};
    const Vec3 centre = Box3Center(box);
    return {centre.x, Elevation, centre.z};
}

// Until the next rebuild the model's bounds are stale (or none at all). Moved only, they are
// shifted by the move; otherwise the footprint gives the plan extent and the built height range
// follows the elevation. So a house just drawn, moved or raised is found, grouped and framed
// where it now is.
Box3 Building::GetBounds3D() const
{
    if (!(GetChangeMask() & 1u) && !Box3IsEmpty(Bounds))
        return Bounds;
    const float rise = Elevation - BoundsElevation;
    const Mat4& now = m_shape.transform;
    bool movedOnly = !Box3IsEmpty(Bounds);
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        movedOnly = movedOnly && now.m[k] == BoundsTransform.m[k];
    if (movedOnly) {
        const Vec3 shift{now.m[12] - BoundsTransform.m[12], now.m[13] - BoundsTransform.m[13] + rise,
                         now.m[14] - BoundsTransform.m[14]};
        return {Bounds.minX + shift.x, Bounds.minY + shift.y, Bounds.minZ + shift.z,
                Bounds.maxX + shift.x, Bounds.maxY + shift.y, Bounds.maxZ + shift.z};
    }
    Box3 box = kEmptyBox3;
    for (const Curve* c : m_shape.curves)
        for (const CurvePoint& p : c->points)
            Box3Extend(box, m_shape.ToWorld(p.position));
    if (Box3IsEmpty(box))
        return Bounds;
    if (!Box3IsEmpty(Bounds)) {
        box.minY = Bounds.minY + rise;
        box.maxY = Bounds.maxY + rise;
    }
    return box;
}

void Building::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    if (heightOnly) {
        Elevation = std::clamp(position.y + offset.y, -3600.0f, 3600.0f);
        if (snap) {
            if (std::fabs(Elevation) < 12.0f)
                Elevation = 0.0f;
            // After the ground test, so that the wall top wins where both are near.
            if (std::fabs(Elevation - WallHeight) < 12.0f)
                Elevation = WallHeight;
        }
        SetTransform(reference);
        return;
    }
    // A zero offset is an undo putting the saved placement back: it is applied, not skipped.
    Mat4 matrix = reference;
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, offset.x, offset.y, offset.z);
    Mat4Multiply(matrix, move);
    SetTransform(matrix);
}

std::wstring Building::Describe(int& nameId) const
{
    nameId = int(kTextHouse);
    return {};
}

void Building::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetGeneratedModel())
        models.push_back(model);
}

void Building::AddMaterialListRows() const
{
    const std::vector<Vec3>& outline = m_shape.poly.points;
    const float area = outline.size() >= 3 ? std::fabs(PolygonAreaXZ(outline)) : 0.0f;
    TheDesignHost().AddMaterialListRow(6064, 6073, WallMaterial.texture, area, 9, 0);
}

// ---- Points ----

void Building::AfterPointEdit()
{
    // Inserted and removed points renumber the walls: the wall objects find theirs again.
    MarkChanged(1);
    ReplaceWallObjects();
    MarkChanged(1);
}

int Building::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    const int id = Object::InsertShapePoint(position, edgeId, record);
    AfterPointEdit();
    return id;
}

void Building::UndoInsertShapePoint(const PointInsertRecord& record)
{
    Object::UndoInsertShapePoint(record);
    AfterPointEdit();
}

void Building::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    Object::DeleteShapePoints(ids, records);
    AfterPointEdit();
}

void Building::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    Object::ReinsertShapePoints(records);
    AfterPointEdit();
}

void Building::CyclePointFlag(int channel, int id)
{
    if (channel == 0)
        CycleRoofKind(id);
    else
        Object::CyclePointFlag(channel, id);
}

void Building::CycleRoofKind(int id)
{
    m_shape.CyclePointData(0, id, 0.0f, UseLegacy ? 1.0f : 4.0f);
    MarkChanged(1);
}

// ---- Materials ----

void Building::ApplyMaterialsToModel()
{
    Model* model = GetGeneratedModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    // The ridge caps lie along their folds: the roof's turn and shift would skew them.
    ObjectMaterial ridge = RoofLook.material3D;
    ridge.angle = 0.0f;
    ridge.offsetX = ridge.offsetY = 0.0f;
    ridge.UpdateUVTransform();
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        const int32_t kind = int32_t(mesh->material.type);
        switch (mesh->material.type) {
        case kWallKind: mesh->material.SetTexture(WallMaterial, kind); break;
        case kRoofKind: mesh->material.SetTexture(RoofLook.material3D, kind); break;
        // As the mesher chose: the walls' own material while the gables use it.
        case kGableKind: mesh->material.SetTexture(DefaultGable ? WallMaterial : GableMaterial, kind); break;
        case kRidgeKind: mesh->material.SetTexture(ridge, kind); break;
        default: break;
        }
    }
}
