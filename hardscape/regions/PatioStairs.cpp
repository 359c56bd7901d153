/*
 * Turns a drawn line into a flight of steps and handles its settings, storage, drawing and
 * picking. Settings come from the default table, panel rows or a stream, land in members, and a
 * successful change ends in MarkChanged(1). Rebuild() makes the geometry: it sets the outline's
 * height, lets PatioStairsBuilder build, then calls ApplyMaterials(). Row ids tie the default
 * table, TakeDefaults(), ListProperties(), SetProperty() and GetProperty() together, so a setting
 * must keep the same id in each. Drawing and picking use the model and TopHeight left by the last
 * full build.
 */
#include "hardscape/regions/PatioStairs.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/regions/PatioStairsBuilder.h"
#include "hardscape/regions/PatioStairsPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum StairsRowType { kStairsTitle = 0, kStairsGroup = 1, kStairsTexture = 5, kStairsToggle = 11, kStairsCheckbox = 12, kStairsList = 13, kStairsCurveType = 23,
               kStairsShapeOptions = 25 };
constexpr int kStairsLengthUnits = 1;
constexpr int kStairsDropToHeight = 0;
constexpr int kStairsDropOnGround = 1;
constexpr int kStairsDropNone = 5;
constexpr int kStairsLandingProbe = 6;

std::wstring StairsWords(int id) { return StringTable::Text(uint32_t(id)); }

// Text that does not start with a number gives 0. So does a number too large for a float: "1e99"
// parses as infinity and fails the isfinite test.
float StairsNumberOf(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

// Parsing stops at the first character that is not a digit, so "7.9" gives 7 and text without
// leading digits gives 0.
long StairsIntegerOf(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

std::wstring StairsDecimalText(float v)
{
    // Large enough for the longest finite float: a sign, 39 digits, the point and 6 decimals make
    // 47 characters, plus the terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

void StairsSetUpObjectMaterial(ObjectMaterial& m, int base, const wchar_t* label, const wchar_t* texture)
{
    m.baseId = base;
    m.texture = texture;
    m.folderList = PatioStairs::kMaterialFolders;
    m.label = label;
    m.browserTitle = StairsWords(5325);
    m.classId = PatioStairs::kClassId;
    m.UpdateUVTransform();
}

Prop StairsCheck(int id, bool on, const std::wstring& label)
{
    return Prop(id, on ? L"1" : L"0", kStairsCheckbox, label, {}, L"0", 0, 0);
}

} // namespace

// ---- Class table ----

PropList& PatioStairs::DefaultProps()
{
    // A function-local static is built on first use, so code that runs during static
    // initialisation cannot meet an unbuilt table. It starts empty until InitDefaultProps() fills
    // it.
    static PropList table;
    return table;
}

void PatioStairs::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled once. Later calls return here, so values changed in the meantime are not
    // reset.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(StairsWords(6438), StairsWords(6467)), kStairsTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base rows are copied without their title, since row 11 above already heads this table.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kStairsTitle)
            table.Set(row);
    table.Set(Prop(12, StairsWords(6227), kStairsGroup, L"1", kClassName, {}, 0, 0));
    ViewMaterial::AddDefaultProps(13, kMainTexture, kMaterialFolders, StairsWords(6321), StairsWords(5325), table, kClassId,
                                  nullptr, nullptr, 120);
    table.Set(Prop(35, StairsWords(6229), kStairsGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(36, L"0", kStairsList, StairsWords(6504) + L"," + StairsWords(9658), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(37, kStairsLengthUnits, 2, 1, 0.5f, 8, L"Height"));
    table.Set(Prop::MakeFloat(38, kStairsLengthUnits, 0, 1, 0, 8, L"Overhang"));
    table.Set(Prop::MakeFloat(39, kStairsLengthUnits, 7, 1, 4, 36, L"Max rise"));
    table.Set(Prop::MakeFloat(40, kStairsLengthUnits, 11, 1, 4, 36, L"Tread run"));
    table.Set(Prop::MakeFloat(41, kStairsLengthUnits, 36, 0, -3600, 3600, L"Elevation", 0, 360));
    table.Set(StairsCheck(42, true, L"Auto-calculate total rise"));
    table.Set(Prop::MakeFloat(43, kStairsLengthUnits, 36, 0, 6, 600, L"Total rise", 4, 360));
    // Rows 44 and 45 (Closed and Switch sides) are not set here; ListProperties() adds them for an
    // existing object. Without a row 45, TakeDefaults() sets SwitchSides to false.
    table.Set(Prop(46, L"Edit Points", kStairsToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(47, {}, kStairsShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(48, L"0", kStairsCurveType, StairsWords(6121), {}, L"0", 0, 0));
    table.Set(Prop(49, L"Tread", kStairsGroup, L"0", kClassName, {}, 0, 0));
    table.Set(StairsCheck(50, false, L"Use default material"));
    table.Set(Prop(51, kTreadTexture, kStairsTexture, L"Tread", kMaterialFolders, StairsWords(5325), kClassId, 2));
    table.Set(Prop(60, L"Riser", kStairsGroup, L"0", kClassName, {}, 0, 0));
    table.Set(StairsCheck(61, true, L"Use default material"));
    table.Set(Prop(62, kRiserTexture, kStairsTexture, L"Riser", kMaterialFolders, StairsWords(5325), kClassId, 2));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

PatioStairs::PatioStairs(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x905006, true);
    // SetBaseId() has to come before the loop, which reads each material's baseId and passes it
    // back in.
    material.SetBaseId(13);
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        StairsSetUpObjectMaterial(*m, m->baseId, L"Material", kMainTexture);
    }
    // 51 and 62 are also the ids of the tread and riser texture rows in the default table, so the
    // numbers have to change together.
    StairsSetUpObjectMaterial(treadMaterial, 51, L"Tread", kTreadTexture);
    StairsSetUpObjectMaterial(riserMaterial, 62, L"Riser", kRiserTexture);
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"patiostairs")));
}

PatioStairs::~PatioStairs() = default;

// The cast back relies on the constructor, which stores the result of CreateModel() in m_model.
// The result can be null, and callers here test for it.
Model* PatioStairs::GetModel() const { return static_cast<Model*>(m_model.Get()); }

// A row missing from the table gives 0 or false instead of keeping the member's present value. An
// empty table would therefore leave Rise, Run and TreadHeight at 0.
void PatioStairs::TakeDefaults(const PropList& defaults)
{
    auto number = [&](int id) { return defaults.Find(id) ? StairsNumberOf(defaults.ValueOf(id)) : 0.0f; };
    auto flag = [&](int id) { return defaults.Find(id) && StairsIntegerOf(defaults.ValueOf(id)) > 0; };
    Rise = number(39);
    Run = number(40);
    Elevation = number(41);
    AutoTotalRise = flag(42);
    TotalRise = number(43);
    SwitchSides = flag(45);
    TreadUseDefault = flag(50);
    RiserUseDefault = flag(61);
    TreadHeight = number(37);
    TreadOverhang = number(38);
    TreadType = defaults.Find(36) ? int(StairsIntegerOf(defaults.ValueOf(36))) : 0;
}

void PatioStairs::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed,
                                 const PropList& defaults)
{
    TakeDefaults(defaults);
    material.ApplyProps(defaults);
    treadMaterial.ApplyProps(defaults);
    riserMaterial.ApplyProps(defaults);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    MarkChanged(1);
}

// With null defaults only the outline changes and the present settings stay. Holes are dropped,
// and the rest of the class judges open or closed by curves[0] alone.
void PatioStairs::InitFromShape(const Shape& shape, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.mergeHoles = false;
    m_shape.RemoveHoles();
    if (defaults) {
        material.ApplyProps(*defaults);
        TakeDefaults(*defaults);
    }
    MarkChanged(1);
}

void PatioStairs::TakeShape(const Shape& shape, int classId)
{
    (void)classId;
    // Must run before the table is used: TakeDefaults() would read an unfilled one as zeros.
    InitDefaultProps();
    InitFromShape(shape, &DefaultProps());
}

// ---- Properties ----

std::unique_ptr<PropDlg> PatioStairs::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PatioStairsPropDlg>(selection);
}

// The title goes only into an empty list, so a list already begun by someone else keeps its
// heading. The limits given here repeat those in InitDefaultProps(); change both, or the defaults
// panel and the object's panel will accept different ranges.
void PatioStairs::ListProperties(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, StairsWords(6467), kStairsTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StairsWords(6227), kStairsGroup, L"1", kClassName, {}, 0, 0));
    material.GetProps(props);
    props.Set(Prop(35, StairsWords(6229), kStairsGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(36, std::to_wstring(TreadType), kStairsList, StairsWords(6504) + L"," + StairsWords(9658), {}, L"0", 0, 0));
    props.Set(Prop::MakeFloat(37, kStairsLengthUnits, TreadHeight, 1, 0.5f, 8, L"Height"));
    props.Set(Prop::MakeFloat(38, kStairsLengthUnits, TreadOverhang, 1, 0, 8, L"Overhang"));
    props.Set(Prop::MakeFloat(39, kStairsLengthUnits, Rise, 1, 4, 36, L"Max rise"));
    props.Set(Prop::MakeFloat(40, kStairsLengthUnits, Run, 1, 4, 36, L"Tread run"));
    props.Set(Prop::MakeFloat(41, kStairsLengthUnits, Elevation, 0, -3600, 3600, L"Elevation", 0, 360));
    props.Set(StairsCheck(42, AutoTotalRise, L"Auto-calculate total rise"));
    props.Set(Prop::MakeFloat(43, kStairsLengthUnits, TotalRise, 0, 6, 600, L"Total rise", 4, 360));
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0]->closed;
    props.Set(StairsCheck(44, closed, L"Closed"));
    props.Set(StairsCheck(45, SwitchSides, L"Switch sides"));
    props.Set(Prop(46, L"Edit Points", kStairsToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(47, {}, kStairsShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop(48, std::to_wstring(m_shape.GetCommonPointType(false)), kStairsCurveType, StairsWords(6121), L"1", L"0", 0, 0));
    props.Set(Prop(49, L"Tread", kStairsGroup, L"0", kClassName, {}, 0, 0));
    props.Set(StairsCheck(50, TreadUseDefault, L"Use default material"));
    treadMaterial.GetProps(props);
    props.Set(Prop(60, L"Riser", kStairsGroup, L"0", kClassName, {}, 0, 0));
    props.Set(StairsCheck(61, RiserUseDefault, L"Use default material"));
    riserMaterial.GetProps(props);
}

void PatioStairs::SetProperty(int id, const std::wstring& value)
{
    // The materials are asked first, and || stops at the first one that takes the id. Their change
    // is put on the existing meshes at once, as well as being marked. Only ids that none of them
    // takes reach the switch.
    if (material.SetProp(id, value, nullptr) || treadMaterial.SetProp(id, value, nullptr) ||
        riserMaterial.SetProp(id, value, nullptr)) {
        ApplyMaterials();
        MarkChanged(1);
        return;
    }
    // Stored as given: the panel keeps typed values in range and the builder bounds what it
    // builds with.
    switch (id) {
    // Clamped while still a long, which can be wider than int: 3000000000 becomes 2147483647
    // instead of being cut off by the cast.
    case 36: TreadType = int(std::clamp(StairsIntegerOf(value), -2147483647L, 2147483647L)); break;
    case 37: TreadHeight = StairsNumberOf(value); break;
    case 38: TreadOverhang = StairsNumberOf(value); break;
    case 39: Rise = StairsNumberOf(value); break;
    case 40: Run = StairsNumberOf(value); break;
    case 41: Elevation = StairsNumberOf(value); break;
    case 43: TotalRise = StairsNumberOf(value); break;
    case 42: AutoTotalRise = StairsIntegerOf(value) > 0; break;
    case 45: SwitchSides = StairsIntegerOf(value) > 0; break;
    case 50: TreadUseDefault = StairsIntegerOf(value) > 0; break;
    case 61: RiserUseDefault = StairsIntegerOf(value) > 0; break;
    case 44: {
        const bool closed = StairsIntegerOf(value) > 0;
        // An open line encloses nothing, so holes are removed before the curve is opened.
        if (!closed)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(closed, true);
        break;
    }
    case 48:
        // A value the shape refuses returns before MarkChanged(), as does an unknown id below.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

// Answers in the form SetProperty() reads: flags as 1 or 0, lengths with six decimals, so a Rise
// of 7 comes back as "7.000000". An id that nobody here knows leaves value as the caller passed
// it.
void PatioStairs::GetProperty(int id, std::wstring& value) const
{
    if (material.GetProp(id, value, nullptr) || treadMaterial.GetProp(id, value, nullptr) ||
        riserMaterial.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 37: value = StairsDecimalText(TreadHeight); break;
    case 38: value = StairsDecimalText(TreadOverhang); break;
    case 39: value = StairsDecimalText(Rise); break;
    case 40: value = StairsDecimalText(Run); break;
    case 41: value = StairsDecimalText(Elevation); break;
    case 43: value = StairsDecimalText(TotalRise); break;
    case 36: value = std::to_wstring(TreadType); break;
    case 42: value = std::to_wstring(AutoTotalRise ? 1 : 0); break;
    case 44: value = std::to_wstring(!m_shape.curves.empty() && m_shape.curves[0]->closed ? 1 : 0); break;
    case 45: value = std::to_wstring(SwitchSides ? 1 : 0); break;
    case 50: value = std::to_wstring(TreadUseDefault ? 1 : 0); break;
    case 61: value = std::to_wstring(RiserUseDefault ? 1 : 0); break;
    case 48: {
        // The call fills point records too; only the text is wanted here, so they are discarded.
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        break;
    }
    default: break;
    }
}

// ---- Keys ----

void PatioStairs::Save(PersistStream& stream)
{
    // Load() asks for the same keys in the same order. A key renamed on one side alone would count
    // as missing on the other, and its setting would fall back as the lambdas in Load() decide.
    Object::Save(stream);
    stream.WriteValue(L"Version", std::to_wstring(kVersion));
    stream.WriteValue(L"Rise", FloatToText(Rise, 0));
    stream.WriteValue(L"Run", FloatToText(Run, 0));
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteInt(L"AutoTotalRise", AutoTotalRise ? 1 : 0);
    stream.WriteValue(L"TotalRise", FloatToText(TotalRise, 0));
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    material.Save(stream);
    m_shape.Save(stream);
    treadMaterial.Save(stream);
    riserMaterial.Save(stream);
    stream.WriteInt(L"TreadUseDefault", TreadUseDefault ? 1 : 0);
    stream.WriteInt(L"RiserUseDefault", RiserUseDefault ? 1 : 0);
    stream.WriteUnsigned(L"TreadType", uint32_t(TreadType));
    stream.WriteValue(L"TreadHeight", FloatToText(TreadHeight, 0));
    stream.WriteValue(L"TreadOverhang", FloatToText(TreadOverhang, 0));
}

void PatioStairs::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"Version");
    // A missing, unreadable or non-finite number becomes 0, unless keep is set, in which case the
    // member stays as it was. Example: a stream without "TreadHeight" leaves a new object at its
    // initial 2, while one without "Rise" gives 0.
    auto number = [&](const wchar_t* key, float& field, bool keep) {
        float v = 0.0f;
        if (stream.ReadFloat(key, v) && std::isfinite(v))
            field = v;
        else if (!keep)
            field = 0.0f;
    };
    // A missing key reads as false, and so does any stored value below 1.
    auto flag = [&](const wchar_t* key) {
        int32_t v = 0;
        return stream.ReadInt(key, v) && v > 0;
    };
    number(L"Rise", Rise, false);
    number(L"Run", Run, false);
    number(L"Elevation", Elevation, false);
    AutoTotalRise = flag(L"AutoTotalRise");
    number(L"TotalRise", TotalRise, false);
    SwitchSides = flag(L"SwitchSides");
    material.Load(stream);
    m_shape.Load(stream);
    treadMaterial.Load(stream);
    riserMaterial.Load(stream);
    TreadUseDefault = flag(L"TreadUseDefault");
    RiserUseDefault = flag(L"RiserUseDefault");
    uint32_t type = 0;
    // The limit keeps the cast to int from turning negative. Without the key, TreadType stays
    // unchanged.
    if (stream.ReadUnsigned(L"TreadType", type))
        TreadType = int(std::min(type, 2147483647u));
    number(L"TreadHeight", TreadHeight, true);
    number(L"TreadOverhang", TreadOverhang, true);
    MarkChanged(1);
}

// ---- Building ----

void PatioStairs::Rebuild()
{
    // The shape is rebuilt twice because the final height depends on the first result: the first
    // pass gives the points their base heights, the second sets the line at the lowest of them
    // plus Elevation. With base heights of 10, 12 and 14 and an Elevation of 36, the second pass
    // gets 10 + 36 = 46.
    m_shape.Rebuild(UsesAbsoluteElevation() ? kStairsDropNone : kStairsDropOnGround, 0.0f);
    float lowest = 9999999.0f;
    for (const Vec3& p : m_shape.poly.points)
        lowest = std::min(lowest, p.y);
    // Without points the loop leaves its huge start value in place, which would throw the line far
    // out of the scene.
    if (m_shape.poly.points.empty())
        lowest = 0.0f;
    m_shape.Rebuild(kStairsDropToHeight, lowest + Elevation);
    // During editing only the outline follows. The model, the step lines and TopHeight stay as the
    // last full build left them until a rebuild runs with editing over.
    if (IsEditing())
        return;
    // AddPlanOutline() only appends, so without this the step lines of earlier builds would stay
    // and be drawn with the new ones.
    PlanOutlines.DeleteAll();
    {
        // The inner block ends the builder's life before the bounds are read below.
        PatioStairsBuilder builder(*this);
        builder.Build(lowest + Elevation);
    }
    const Box3 box = GetBounds3D();
    // An empty box has no usable maxY, so the height of the line stands in when nothing was built.
    TopHeight = Box3IsEmpty(box) ? lowest + Elevation : box.maxY;
    // Has to follow the build, because textures are assigned to the meshes that exist at this
    // moment.
    ApplyMaterials();
}

// Picks a texture for each mesh by its kind. Treads and risers use their own material only while
// their "use default" flag is off; otherwise they share the frame's. With TreadUseDefault false
// and RiserUseDefault true, kind 27 gets treadMaterial and kind 28 gets material.material3D.
// Meshes of other kinds are left alone.
void PatioStairs::ApplyMaterials()
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        const uint32_t kind = mesh->material.type;
        if (kind == kFrameKind)
            mesh->material.SetTexture(material.material3D, -1);
        else if (kind == kTreadKind || kind == kRoughCutKind)
            mesh->material.SetTexture(TreadUseDefault ? material.material3D : treadMaterial, -1);
        else if (kind == kRiserKind)
            mesh->material.SetTexture(RiserUseDefault ? material.material3D : riserMaterial, -1);
    }
}

void PatioStairs::AddPlanOutline(const std::vector<Vec3>& points, bool closed)
{
    // The list takes over the new Poly; nothing else here deletes it.
    auto* poly = new Poly;
    poly->points = points;
    poly->closed = closed;
    PlanOutlines.Add(poly);
}

// ---- Placement, drawing, picking ----

void PatioStairs::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Box3 PatioStairs::GetBounds3D() const
{
    Model* model = GetModel();
    return model ? model->GetBounds() : kEmptyBox3;
}

// x and z are the centre of the built box, but y is the Elevation setting, not a world height. A
// box from 0 to 120 in x and 0 to 44 in z with Elevation 36 gives (60, 36, 22). Translate() relies
// on this scale when it turns a height into Elevation.
Vec3 PatioStairs::GetPivot() const
{
    const Box3 box = GetBounds3D();
    const Vec3 centre = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    return {centre.x, Elevation, centre.z};
}

void PatioStairs::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                            bool snap)
{
    // A move by no number (a NaN passes std::clamp) would leave no number behind.
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    Mat4 matrix = reference;
    if (heightOnly) {
        // The limits are those of the Elevation row. The inputs are finite, so their sum can at
        // worst overflow to infinity, which the clamp still bounds.
        Elevation = std::clamp(position.y + offset.y, -3600.0f, 3600.0f);
        // Snapping pulls small heights to zero: 4 + 1.5 = 5.5 becomes 0, while exactly 6 stays.
        if (snap && std::fabs(Elevation) < 6.0f)
            Elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        Mat4Multiply(matrix, move);
    }
    // Called for height moves as well, although the matrix is then just the reference: this call
    // marks the object changed, so the new Elevation gets built.
    SetTransform(matrix);
}

void PatioStairs::TransformShape(const Mat4& matrix)
{
    // A mirrored open line runs the other way: switching sides keeps the steps where they were.
    if (!m_shape.curves.empty() && !m_shape.curves[0]->closed)
        SwitchSides = !SwitchSides;
    Object::TransformShape(matrix);
}

bool PatioStairs::AcceptsPick(const PickQuery& query) const { return query.Mode != kStairsLandingProbe; }

void PatioStairs::IntersectRay(PickQuery& query)
{
    // In this mode a closed outline can also be hit through its interior, not just on its line.
    // The ray is cut with the plane y = 0 and the point tested against the outline in x and z.
    if (query.Mode == 1) {
        m_shape.PickOutline(query, this);
        const Poly& outline = m_shape.poly;
        const float dy = query.End.y - query.Start.y;
        if (!m_shape.curves.empty() && m_shape.curves[0]->closed && dy != 0.0f && outline.points.size() >= 3) {
            // Fraction of the ray at which y reaches 0. From y = 100 to y = -100, dy is -200 and t
            // is 0.5. Values outside 0 to 1 lie beyond the ray's ends, and the dy test above rules
            // out division by zero for a level ray.
            const float t = -query.Start.y / dy;
            const Vec3 p = query.Start + (query.End - query.Start) * t;
            if (t >= 0.0f && t <= 1.0f && PointInPolygonXZ(outline.points, {p.x, p.z}))
                PickQuery::RecordHit(query, this, p, {0, 1, 0}, Length(p - query.Start), -1, 0);
        }
    }
    if (Model* model = GetModel())
        // The triangles, never the bounds: the outline test above is the point pick.
        model->Pick(query, this, 0);
}

void PatioStairs::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetModel();
    // Any view other than kind 0 needs just the model; the plan fill, step lines and outline below
    // belong to the plan.
    if (context->viewKind != 0) {
        if (model)
            model->Draw(this);
        return;
    }
    if (material.CustomView && model && model->Root()) {
        // A plan look of its own fills the treads only; risers and frame lie under them.
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, true, 0);
        const Box3& bounds = model->GetBounds();
        // The treads' own material is passed along only while the plan texture equals the 3D one.
        // Once a different plan texture is chosen, that choice covers the treads too, and null is
        // passed.
        const ObjectMaterial* treads =
            !TreadUseDefault && material.planMaterial.texture == material.material3D.texture ? &treadMaterial : nullptr;
        for (ModelMesh* mesh : meshes)
            if (mesh && (mesh->material.type == kTreadKind || mesh->material.type == kRoughCutKind))
                QueueViewMaterialDraw(this, mesh, material, bounds, context->eye.y - TopHeight, treads, nullptr);
    } else if (model) {
        model->Draw(this);
    }
    // The step lines float an inch over the top tread so the filled treads never cover them.
    const float lineHeight = TopHeight + 1.0f;
    // The last argument is the eye's distance above the lines. With the eye at 1000 and TopHeight
    // 46, the treads are queued at 954 and the lines at 953, so the lines are nearer.
    for (Poly* line : PlanOutlines)
        if (line)
            line->DrawPlanLine(material.PlanLineStyle, lineHeight, false, context->eye.y - lineHeight);
    // The outline appears only while the stairs are highlighted in plan, and its point-editing
    // form needs both a selection and the editPoints switch.
    if (IsPlanHighlighted())
        m_shape.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                         HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &material);
}

void PatioStairs::DrawShadowCaster()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void PatioStairs::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

void PatioStairs::DrawGrassBlocker()
{
    if (Model* model = GetModel())
        model->DrawGrassBlocker(true);
}

std::wstring PatioStairs::GetDescription(int& nameId) const
{
    // The same string id that titles the property list; the returned text is the path of the 3D
    // texture.
    nameId = 6467;
    return GetDetailText();
}

void PatioStairs::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

// Gives the empty rectangle when there is no current view or no model.
Rect2 PatioStairs::GetViewRect() const
{
    // The render being drawn or, between frames, the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetModel();
    if (!context || !model)
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

void PatioStairs::AddMaterialListRows()
{
    // Adds a single row for the flight: the display name of the main 3D texture with StepCount as
    // its figure. Separate tread and riser materials are not listed.
    TheDesignHost().AddMaterialListRow(6064, 6092, GetTextureDisplayName(material.material3D.texture),
                                       float(StepCount), 0, 6105);
}
