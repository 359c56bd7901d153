/*
 * Keeps an outline, a material and a few options, and turns them into a model of rocks laid along
 * the outline. The setup, load and property calls change that state and mark the object changed;
 * Rebuild samples the shape into m_line and hands it to BuildRockBorder, which fills the model and
 * Volume. Drawing, shadows, bounds and picking then work from that finished model, while the
 * length and material list read m_line and Volume. Figures are therefore those of the last
 * Rebuild, not of the latest edit.
 */
#include "hardscape/walls/RockBorder.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/LineModel.h"
#include "hardscape/walls/RockBorderBuilder.h"
#include "hardscape/walls/RockBorderPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/TextureDisplayName.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "render/RenderContext.h"
#include "core/PickQuery.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kToggle = 11, kCheckbox = 12, kCurveType = 23,
               kShapeOptions = 25 };
constexpr int kNameId = 6475;
constexpr int kOnGround = 2;   // control points on the ground or the objects below them
constexpr int kFlat = 5;       // control points at height 0

// A value that is infinite or not a number becomes 0 without being clamped, so 0 has to suit the
// caller whatever lo is. Bounded(5000, -3600, 3600) gives 3600.
float Bounded(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

Prop ElevationRow(float value)
{
    return Prop::MakeFloat(23, kValueLength, value, 0, -3600, 3600, StringTable::Text(6289), 0, 360);
}

// The panel offers 3 to 60, while SetProperty and Load accept 0 to 1000000.
Prop SizeRow(float value) { return Prop::MakeFloat(24, kValueLength, value, 1, 3, 60, StringTable::Text(6360)); }

// What the defaults list gives a new border beside its material.
void ApplyOptions(RockBorder& border, const PropList& list)
{
    // A list without row 24 gives size 0, which the builder raises to its minimum of 0.01.
    border.Size = list.Find(24) ? RowNumber(list.ValueOf(24)) : 0.0f;
    border.Smooth = RowInteger(list.ValueOf(25)) > 0;
}

} // namespace

PropList& RockBorder::DefaultProps()
{
    // One table is shared by all borders and is made on the first call.
    static PropList table;
    return table;
}

void RockBorder::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, kNameId), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base title is left out because row 11 already heads this table.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6227), kGroup, L"1", kClassName, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kMaterialBase, kDefaultTexture, kMaterialFolders, StringTable::Text(6321),
                                   StringTable::Text(5333), table, kClassId, 2);
    table.Set(Prop(22, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(ElevationRow(0));
    table.Set(SizeRow(21));
    // A border that takes the defaults is smooth, although the member itself starts as false. Row
    // 26, the closed flag, has no default: it is read from a border's own first curve.
    table.Set(Prop(25, L"1", kCheckbox, StringTable::Text(6361), {}, L"0", 0, 0));
    table.Set(Prop(27, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(28, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(29, L"1", kCurveType, StringTable::Text(6121), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

RockBorder::RockBorder(const ObjectHandle& handle) : OutlineHolder<Object>(handle)
{
    static const std::wstring prefix = L"RockBorder";
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
    Material.baseId = kMaterialBase;
    Material.classId = kClassId;
    Material.folderList = kMaterialFolders;
    Material.label = StringTable::Text(6321);
    Material.browserTitle = StringTable::Text(5333);
    Material.materialKind = 2;
    Material.RowFlags = 3;
    // This picture stands until ApplyProps, Load or SetProperty puts another in its place.
    Material.SetFromText(kDefaultTexture);
    Material.UpdateUVTransform();
}

RockBorder::~RockBorder() = default;

Model* RockBorder::GetRockModel() const { return static_cast<Model*>(m_model.Get()); }

void RockBorder::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    m_shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    // InitDefaultProps must have filled this table by now; an empty one would give size 0 and
    // elevation 0.
    const PropList& defaults = DefaultProps();
    Material.ApplyProps(defaults);
    ApplyOptions(*this, defaults);
    Elevation = defaults.Find(23) ? RowNumber(defaults.ValueOf(23)) : 0.0f;
    MarkChanged(1);
}

void RockBorder::InitFromShape(const Shape& shape, int classId, const PropList* defaults)
{
    (void)classId;
    // The copy keeps this border's own slot, and removing the holes leaves the outer curve for the
    // rocks to follow.
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    // Without a list only the outline changes, which is how TakeShape keeps the material, size,
    // smoothness and elevation. With one, the elevation still comes from the class table, not from
    // the list passed in.
    if (defaults) {
        Material.ApplyProps(*defaults);
        ApplyOptions(*this, *defaults);
        const PropList& table = DefaultProps();
        Elevation = table.Find(23) ? RowNumber(table.ValueOf(23)) : 0.0f;
    }
    MarkChanged(1);
}

void RockBorder::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"RockFileVersion", kFileVersion);
    Material.Save(stream);
    stream.WriteFloat(L"Size", Size);
    stream.WriteInt(L"Smooth", Smooth ? 1 : 0);
    stream.WriteFloat(L"Elevation", Elevation);
    m_shape.Save(stream);
}

void RockBorder::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    int version = 0;
    stream.ReadInt(L"RockFileVersion"sv, version);
    Material.Load(stream);
    float size = 0, elevation = 0;
    int smooth = 0;
    stream.ReadFloat(L"Size"sv, size);
    stream.ReadInt(L"Smooth"sv, smooth);
    stream.ReadFloat(L"Elevation"sv, elevation);
    // A size beyond the panel's range still builds; only what no number is becomes 0.
    Size = std::isfinite(size) ? std::clamp(size, 0.0f, 1e6f) : 0.0f;
    Smooth = smooth > 0;
    // The limits are those of SetProperty, so a loaded border cannot hold an elevation that the
    // property call would refuse to store.
    Elevation = Bounded(elevation, -kMaxElevation, kMaxElevation);
    m_shape.Load(stream);
    MarkChanged(1);
}

void RockBorder::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (Material.SetProp(id, value, undo)) {
        // The new picture goes straight onto the meshes already built, since Rebuild replaces them
        // only when it next runs and leaves them alone during editing.
        if (Model* model = GetRockModel(); model && model->Root())
            for (ModelMesh* mesh : model->Root()->meshes)
                mesh->material.SetTexture(Material, -1);
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 23: Elevation = Bounded(RowNumber(value), -kMaxElevation, kMaxElevation); break;
    case 24: Size = Bounded(RowNumber(value), 0.0f, 1e6f); break;
    case 25: Smooth = RowInteger(value) > 0; break;
    case 26: {
        const int closed = RowInteger(value);
        // An open border keeps its first curve only. The list holds plain pointers, so each extra
        // curve is deleted before its entry is removed.
        if (closed < 1)
            while (m_shape.curves.size() > 1) {
                delete m_shape.curves.back();
                m_shape.curves.pop_back();
            }
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(closed > 0, false);
        break;
    }
    case 29:
        // When the curve type is not taken, the call ends here and the border is not marked
        // changed.
        if (!OutlineRows::Set(m_shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void RockBorder::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (Material.GetProp(id, value, undo))
        return;
    switch (id) {
    case 23: value = RowFloatText(Elevation); return;
    case 24: value = RowFloatText(Size); return;
    case 25: value = std::to_wstring(Smooth ? 1 : 0); return;
    // An outline with no curves reads as open.
    case 26: value = std::to_wstring(!m_shape.curves.empty() && m_shape.curves[0]->closed ? 1 : 0); return;
    case 29: OutlineRows::Get(m_shape, OutlineRows::kCurveType, value, undo); return;
    default: return;
    }
}

void RockBorder::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6227), kGroup, L"1", kClassName, {}, 0, 0));
    Material.GetProps(props);
    props.Set(Prop(22, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(ElevationRow(Elevation));
    props.Set(SizeRow(Size));
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0]->closed;
    props.Set(Prop(26, closed ? L"1" : L"0", kCheckbox, StringTable::Text(6265), {}, {}, 0, 0));
    props.Set(Prop(25, Smooth ? L"1" : L"0", kCheckbox, StringTable::Text(6361), {}, {}, 0, 0));
    props.Set(Prop(27, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(28, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring type;
    OutlineRows::Get(m_shape, OutlineRows::kCurveType, type, nullptr);
    props.Set(Prop(29, type, kCurveType, StringTable::Text(6121), L"1", L"0", 0, 0));
    props.Set(Prop(30, StringTable::Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    // m_line repeats its first point when the curve is closed, so the measured length takes in the
    // closing edge: a 100 by 50 rectangle gives 300.
    const float length = PolylineLength(m_line.data(), int(m_line.size()), false);
    props.Set(Prop(31, FormatValue(kValueLength, length, 0), kStatic, StringTable::Text(6310), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> RockBorder::NewPropDlg(const std::vector<Object*>& selection) const
{
    return RockBorderPropDlg::ForSelection(selection);
}

void RockBorder::Rebuild()
{
    // The shape has to be sampled first, because everything below works from its points.
    m_shape.Rebuild(IsAbsoluteElevation() ? kFlat : kOnGround, Bounded(Elevation, -kMaxElevation, kMaxElevation),
                    kNone, false, kNone);
    m_line = m_shape.poly.points;
    // Repeating the start lets the rocks cover the last edge too: a square sampled as 4 corners
    // becomes 5 points.
    if (!m_shape.curves.empty() && m_shape.curves[0]->closed && !m_line.empty())
        m_line.push_back(m_line.front());
    // During editing only m_line follows the curve; the model and Volume stay as the last full
    // build left them.
    if (IsEditing())
        return;
    Model* model = GetRockModel();
    if (!model)
        return;
    // BuildRockBorder adds a mesh to the root and does not clear it, so without this reset each
    // rebuild would lay new rocks over the old ones.
    model->ResetParts();
    BuildRockBorder(model, Material, m_line, Size, Smooth, &Volume);
}

void RockBorder::Draw() { DrawLineObject(*this, GetRockModel(), m_shape); }

void RockBorder::DrawShadow() { LineModelShadow(*this, GetRockModel()); }

void RockBorder::DrawPlanShadow(PlanShadows& shadows) { LineModelPlanShadow(GetRockModel(), shadows); }

void RockBorder::DrawGrassBlocker() { LineModelGrassBlocker(GetRockModel()); }

std::wstring RockBorder::GetDescription(int& nameId) const
{
    nameId = kNameId;
    return Material.texture;
}

Box3 RockBorder::GetBounds3D() const { return LineModelBounds(GetRockModel(), OutlineHolder<Object>::GetBounds3D()); }

Rect2 RockBorder::GetViewRect() const { return LineModelViewRect(GetRockModel(), OutlineHolder<Object>::GetViewRect()); }

Vec3 RockBorder::GetMovePivot() const { return FenceMovePivot(GetBounds3D(), Elevation); }

void RockBorder::Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly, bool snap)
{
    TranslateFenceLine(*this, Elevation, reference, pivot, offset, heightOnly, snap);
}

void RockBorder::IntersectRay(PickQuery& query)
{
    // In mode 1 the outline is offered to the query as well as the rocks; other modes test the
    // model alone.
    if (query.Mode == 1)
        m_shape.PickOutline(query, this);
    if (Model* model = GetRockModel())
        model->Pick(query, this, 0);
}

void RockBorder::GetModels(std::vector<Model*>& models) const { CollectLineModel(GetRockModel(), models); }

void RockBorder::AddToMaterialList()
{
    // Both rows carry the picture's display name, one with the length and one with the volume.
    // Volume counts the size cubed for each rock, so 10 rocks of size 21 give 10 * 9261 = 92610.
    const std::wstring name = GetTextureDisplayName(Material.texture);
    const float length = PolylineLength(m_line.data(), int(m_line.size()), false);
    TheDesignHost().AddMaterialListRow(6066, 6102, name, length, kValueLength, 6086);
    TheDesignHost().AddMaterialListRow(6066, 6102, name, Volume, kValueVolume, 6107);
}
