/*
 * Builds a guardrail's posts and rail along an open outline and exposes its materials, sizes and
 * side as property rows. Creation, loading and property edits store values and mark the object
 * changed; Rebuild then samples the outline and hands the points to the two builders, which fill
 * the model that drawing, shadows and picking use. The row ids tie the default table, GetProps,
 * SetProperty and GetProperty together, so a row added to one has to be added to the others.
 * InitDefaultProps has to run before InitFromPoints, which reads its sizes from that table.
 */
#include "hardscape/walls/Guardrail.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/LineModel.h"
#include "hardscape/walls/GuardrailBuilder.h"
#include "hardscape/walls/GuardrailPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kTexture = 5, kToggle = 11, kCheckbox = 12, kCurveType = 23,
               kShapeOptions = 25 };
constexpr int kOnGround = 2;
// Material types carried by the model's meshes; SetProperty uses them to tell rail meshes from
// post meshes.
constexpr int kRailType = 23, kPostType = 9;

// Prepares a material before any row is applied to it. The base id sets where its rows start,
// which keeps the rail's ids apart from the posts'.
void SetUp(ObjectMaterial& material, int base, const wchar_t* folders, int labelId, int titleId,
           const wchar_t* texture)
{
    material.baseId = base;
    material.classId = Guardrail::kClassId;
    material.folderList = folders;
    material.label = StringTable::Text(uint32_t(labelId));
    material.browserTitle = StringTable::Text(uint32_t(titleId));
    material.materialKind = 2;
    material.RowFlags = 3;
    material.SetFromText(texture);
    material.UpdateUVTransform();
}

// The default table and a placed guardrail's rows both come through here, so their limits and
// label cannot drift apart; SpacingRow does the same for the spacing.
Prop HeightRow(float value)
{
    Prop row = Prop::MakeFloat(34, kValueLength, value, 0, 12, 240, StringTable::Text(6303), 18, 48);
    return row;
}

Prop SpacingRow(float value)
{
    return Prop::MakeFloat(35, kValueLength, value, 0, 24, 144, StringTable::Text(6345), 24, 144);
}

} // namespace

PropList& Guardrail::DefaultProps()
{
    static PropList table;
    return table;
}

void Guardrail::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left as it is, so a repeated call neither resets changed defaults nor
    // registers twice.
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, kNameId), kTitle, {}, {}, {}, 0, 0));
    // The base defaults must exist before they are copied. Their title rows are skipped to keep
    // the guardrail's own title.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(8321), kGroup, L"0", kClassName, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kRailBase, kRailTexture, kRailFolders, StringTable::Text(8319),
                                   StringTable::Text(5118), table, kClassId, 2);
    table.Set(Prop(22, StringTable::Text(8322), kGroup, L"0", kClassName, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kPostBase, kPostTexture, kPostFolders, StringTable::Text(8320),
                                   StringTable::Text(8107), table, kClassId, 2);
    table.Set(Prop(32, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(33, L"0", kCheckbox, StringTable::Text(6395), {}, L"0", 0, 0));
    // 29 here and 75 for the spacing match the initial values of the fields.
    table.Set(HeightRow(29));
    table.Set(SpacingRow(75));
    table.Set(Prop(36, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(37, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(38, L"1", kCurveType, StringTable::Text(6121), {}, L"0", 0, 0));
    // Registered last, when the table has its full set of rows.
    RegisterDefaultProps(kClassId, table);
}

Guardrail::Guardrail(const ObjectHandle& handle) : OutlineHolder<Object>(handle)
{
    static const std::wstring prefix = L"Guardrail";
    GuardrailModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
    SetUp(RailMaterial, kRailBase, kRailFolders, 8319, 5118, kRailTexture);
    SetUp(PostMaterial, kPostBase, kPostFolders, 8320, 8107, kPostTexture);
    // The profile is shared by the guardrails, so it is loaded when one is made while it is still
    // empty, and later ones reuse it.
    if (TheGuardrailProfile().ProfilePoints.empty())
        LoadGuardrailProfile();
}

Guardrail::~Guardrail() = default;

Model* Guardrail::GetGuardrailModel() const { return static_cast<Model*>(GuardrailModel.Get()); }

void Guardrail::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    m_shape.SetFromPoints(kIdentityMatrix, points, types, false);
    const PropList& defaults = DefaultProps();
    RailMaterial.ApplyProps(defaults);
    PostMaterial.ApplyProps(defaults);
    // A missing row gives 0, not the field's initial 29, and likewise for the spacing's 75.
    Height = defaults.Find(34) ? RowNumber(defaults.ValueOf(34)) : 0.0f;
    PostSpacing = defaults.Find(35) ? RowNumber(defaults.ValueOf(35)) : 0.0f;
    SwitchSides = defaults.Find(33) && RowInteger(defaults.ValueOf(33)) > 0;
    MarkChanged(1);
}

void Guardrail::InitFromShape(const Shape& shape, int classId, const PropList* defaults)
{
    (void)classId;
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.mergeHoles = false;
    m_shape.RemoveHoles();
    // A guardrail runs along an open line, so a closed outline is cut open here, after the holes
    // have gone.
    if (!m_shape.curves.empty() && m_shape.curves[0]->closed)
        m_shape.curves[0]->SetClosed(false, true);
    // Without defaults the materials and sizes stay as they are. SwitchSides keeps its value in
    // either case.
    if (defaults) {
        RailMaterial.ApplyProps(*defaults);
        PostMaterial.ApplyProps(*defaults);
        Height = defaults->Find(34) ? RowNumber(defaults->ValueOf(34)) : 0.0f;
        PostSpacing = defaults->Find(35) ? RowNumber(defaults->ValueOf(35)) : 0.0f;
    }
    MarkChanged(1);
}

void Guardrail::Save(PersistStream& stream)
{
    Object::Save(stream);
    RailMaterial.Save(stream);
    PostMaterial.Save(stream);
    stream.WriteFloat(L"Height", Height);
    stream.WriteFloat(L"PostSpacing", PostSpacing);
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    m_shape.Save(stream);
}

void Guardrail::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    RailMaterial.Load(stream);
    PostMaterial.Load(stream);
    // Starts from the present height, which stays if the entry is absent or not finite. A stored
    // 5000 becomes 3600 and -5000 becomes -3600.
    float value = Height;
    if (stream.ReadFloat(L"Height"sv, value) && std::isfinite(value))
        Height = std::clamp(value, -3600.0f, 3600.0f);
    value = PostSpacing;
    if (stream.ReadFloat(L"PostSpacing"sv, value) && std::isfinite(value))
        PostSpacing = value;
    int flag = 0;
    // Unlike the two sizes, an absent entry does not keep the present value: the flag becomes
    // false.
    SwitchSides = stream.ReadInt(L"SwitchSides"sv, flag) && flag > 0;
    m_shape.Load(stream);
    MarkChanged(1);
}

void Guardrail::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    // The materials are asked first, and the posts only if the rail did not take the id. Ids that
    // neither takes fall through to the switch.
    if (RailMaterial.SetProp(id, value, undo) || PostMaterial.SetProp(id, value, undo)) {
        // Meshes already built get the new texture at once, matched by material type; other meshes
        // are left alone.
        if (Model* model = GetGuardrailModel(); model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, false, 1);
            for (ModelMesh* mesh : meshes) {
                if (mesh->material.type == uint32_t(kRailType))
                    mesh->material.SetTexture(RailMaterial, -1);
                else if (mesh->material.type == uint32_t(kPostType))
                    mesh->material.SetTexture(PostMaterial, -1);
            }
        }
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 33: SwitchSides = RowInteger(value) > 0; break;
    case 34: Height = RowNumber(value); break;
    case 35: PostSpacing = RowNumber(value); break;
    case 38:
        // A refused curve type leaves without marking the guardrail changed, as does an unknown
        // id.
        if (!OutlineRows::Set(m_shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void Guardrail::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    // A material that knows the id has already filled the value. For an id that nobody knows,
    // value stays as the caller passed it.
    if (RailMaterial.GetProp(id, value, undo) || PostMaterial.GetProp(id, value, undo))
        return;
    switch (id) {
    case 33: value = std::to_wstring(SwitchSides ? 1 : 0); return;
    case 34: value = RowFloatText(Height); return;
    case 35: value = RowFloatText(PostSpacing); return;
    case 38: OutlineRows::Get(m_shape, OutlineRows::kCurveType, value, undo); return;
    default: return;
    }
}

void Guardrail::GetProps(PropList& props) const
{
    // A list that already has rows keeps its own heading, so these rows can be added to it.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(8321), kGroup, L"0", kClassName, {}, 0, 0));
    RailMaterial.GetProps(props);
    props.Set(Prop(22, StringTable::Text(8322), kGroup, L"0", kClassName, {}, 0, 0));
    PostMaterial.GetProps(props);
    props.Set(Prop(32, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    // Ids 33 to 35 and 38 are the ones SetProperty takes besides the materials' rows; the length
    // in row 40 is for display.
    props.Set(Prop(33, SwitchSides ? L"1" : L"0", kCheckbox, StringTable::Text(6395), {}, L"0", 0, 0));
    props.Set(HeightRow(Height));
    props.Set(SpacingRow(PostSpacing));
    props.Set(Prop(36, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(37, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring type;
    OutlineRows::Get(m_shape, OutlineRows::kCurveType, type, nullptr);
    props.Set(Prop(38, type, kCurveType, StringTable::Text(6121), L"1", L"0", 0, 0));
    props.Set(Prop(39, StringTable::Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    const std::vector<Vec3>& points = m_shape.poly.points;
    // Measured along the sampled line, so a curved stretch counts by its short chords, not by the
    // distance between its corners.
    const float length = PolylineLength(points.data(), int(points.size()), false);
    props.Set(Prop(40, FormatValue(kValueLength, length, 0), kStatic, StringTable::Text(6310), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> Guardrail::NewPropDlg(const std::vector<Object*>& selection) const
{
    return GuardrailPropDlg::ForSelection(selection);
}

void Guardrail::Rebuild()
{
    // The outline is sampled first because the builders work from its points. During editing the
    // work stops here, so the line follows the edit while the model keeps its last built parts.
    m_shape.Rebuild(kOnGround, 0.0f, kNone, false, kNone);
    if (IsEditing())
        return;
    Model* model = GetGuardrailModel();
    if (!model)
        return;
    // Old parts are cleared before building, or each rebuild would add another set of posts and
    // rail.
    model->ResetParts();
    // A copy, since reversing the stored points would turn the user's outline over. Running the
    // line backwards swaps its left and right, which is how SwitchSides moves the posts across.
    std::vector<Vec3> points = m_shape.poly.points;
    if (SwitchSides)
        ReversePoints(points);
    BuildGuardrailPosts(*this, points);
    BuildGuardrailRail(*this, points);
}

void Guardrail::Draw() { DrawLineObject(*this, GetGuardrailModel(), m_shape); }

void Guardrail::DrawShadow() { LineModelShadow(*this, GetGuardrailModel()); }

void Guardrail::DrawPlanShadow(PlanShadows& shadows) { LineModelPlanShadow(GetGuardrailModel(), shadows); }

std::wstring Guardrail::GetDescription(int& nameId) const
{
    // The name goes back as a string id, and the empty text means there is nothing to add to it.
    nameId = kNameId;
    return {};
}

Box3 Guardrail::GetBounds3D() const { return LineModelBounds(GetGuardrailModel(), OutlineHolder<Object>::GetBounds3D()); }

Rect2 Guardrail::GetViewRect() const { return LineModelViewRect(GetGuardrailModel(), OutlineHolder<Object>::GetViewRect()); }

// Moves and turns leave the flag alone, and a second mirror brings back its first value.
void Guardrail::TransformShape(const Mat4& matrix)
{
    // A mirror turns the line over: the posts stay on the side they were drawn on.
    if (Mat4IsMirrored(matrix))
        SwitchSides = !SwitchSides;
    OutlineHolder<Object>::TransformShape(matrix);
}

bool Guardrail::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void Guardrail::IntersectRay(PickQuery& query)
{
    // The outline and the model report into the same query, so the guardrail can be picked by its
    // line even when it has no model.
    m_shape.PickOutline(query, this);
    if (Model* model = GetGuardrailModel())
        model->Pick(query, this, 0);
}

void Guardrail::GetModels(std::vector<Model*>& models) const { CollectLineModel(GetGuardrailModel(), models); }

void Guardrail::AddToMaterialList()
{
    const std::vector<Vec3>& points = m_shape.poly.points;
    const float length = PolylineLength(points.data(), int(points.size()), false);
    // One row for the whole guardrail, measured by length; post count and height do not enter into
    // it.
    TheDesignHost().AddMaterialListRow(7238, 8209, L"", length, kValueLength, 0);
}
