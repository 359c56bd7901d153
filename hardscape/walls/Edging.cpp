#include "hardscape/walls/Edging.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/GroundProbes.h"
#include "document/PersistStream.h"
#include "hardscape/regions/WallBuilder.h"
#include "hardscape/walls/EdgingPropDlg.h"
#include "hardscape/walls/WallModelView.h"
#include "plan/dimensions/WideLine.h"
#include "objects/DesignHost.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/OutlineMaterial.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/PointRows.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace edgingrows {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kToggle = 11, kCheckbox = 12, kCurveType = 23, kShapeOptions = 25 };
constexpr int kLength = 1;
constexpr int kGroundMode = 2;

std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }

float NumberOf(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

long IntegerOf(const std::wstring& text) { return std::clamp(std::wcstol(text.c_str(), nullptr, 10), -2147483647L, 2147483647L); }

std::wstring DecimalText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

Prop Group(int id, int labelId, bool open)
{
    return Prop(id, Words(labelId), kGroup, open ? L"1" : L"0", Edging::kClassName, {}, 0, 0);
}

} // namespace edgingrows

using namespace edgingrows;

PropList& Edging::DefaultProps()
{
    static PropList table;
    return table;
}

void Edging::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Words(6438), Words(6444)), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Group(12, 6227, true));
    ViewMaterial::AddDefaultProps(kMaterialBase, kTexture, kFolders, Words(6321), Words(5311), table, kClassId,
                                  nullptr, nullptr, 120);
    table.Set(Group(35, 6229, true));
    table.Set(Prop::MakeFloat(36, kLength, 4, 0, 1, 60, Words(6425), 1, 24));
    table.Set(Prop(39, Words(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(41, L"1", kCurveType, Words(6121), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(42, kLength, 8, 0, 1, 120, Words(6303), 1, 36));
    RegisterDefaultProps(kClassId, table);
}

Edging::Edging(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x4006, true);
    static const std::wstring prefix = L"edging";
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
    Material.SetBaseId(kMaterialBase);
    InitOutlineMaterial(Material, kClassId, kFolders, Words(6321), Words(5311), kTexture);
    SetHeightChannel();
}

Edging::~Edging() = default;

void Edging::SetHeightChannel()
{
    m_shape.heightChannel = kHeightChannel;
    m_shape.heightsDown = false;
    m_shape.minHeight = 1.0f;
    m_shape.maxHeight = 120.0f;
}

Model* Edging::GetModel() const { return static_cast<Model*>(m_model.Get()); }

bool Edging::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

void Edging::TakeDefaultRows(const PropList& defaults)
{
    Material.ApplyProps(defaults);
    Width = defaults.Find(36) ? NumberOf(defaults.ValueOf(36)) : 0.0f;
    const float height = defaults.Find(42) ? NumberOf(defaults.ValueOf(42)) : 0.0f;
    SwitchSides = defaults.Find(37) && IntegerOf(defaults.ValueOf(37)) > 0;
    m_shape.SetPointData(kHeightChannel, height, true, false);
}

void Edging::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    InitDefaultProps();
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    TakeDefaultRows(DefaultProps());
    MarkChanged(1);
}

void Edging::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    SetHeightChannel();
    if (defaults)
        TakeDefaultRows(*defaults);
    else if (sourceClassId != kClassId)
        m_shape.SetPointData(kHeightChannel, 8.0f, true, false);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> Edging::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<EdgingPropDlg>(selection);
}

void Edging::GetProps(PropList& props) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Words(6445), Words(6444)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Group(12, 6227, true));
    Material.GetProps(props);
    props.Set(Group(35, 6229, true));
    props.Set(Prop::MakeFloat(36, kLength, Width, 0, 1, 60, Words(6425), 1, 24));
    props.Set(Prop::MakeChoice(38, IsClosed() ? 1 : 0, Words(6265)));
    props.Set(Prop::MakeChoice(37, SwitchSides ? 1 : 0, Words(6395)));
    props.Set(Prop(39, Words(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(41, m_shape.GetCommonPointType(edit), kCurveType, Words(6121), L"1"));
    props.Set(Prop::MakeFloat(42, kLength, m_shape.GetCommonPointData(kHeightChannel, edit), 0, 1, 120, Words(6303), 1,
                              36));
    props.Set(Group(43, 1928, false));
    Poly& line = m_shape.poly;
    const float length =
        line.points.empty() ? 0.0f : PolylineLength(line.points.data(), int(line.points.size()), IsClosed());
    props.Set(Prop(44, FormatValue(kLength, length, 0), kStatic, Words(6310), {}, {}, 0, 0));
}

void Edging::SetProperty(int id, const std::wstring& value)
{
    if (Material.SetProp(id, value, nullptr)) {
        if (Model* model = GetModel(); model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, false, 0);
            for (ModelMesh* mesh : meshes)
                if (mesh)
                    mesh->material.SetTexture(Material.material3D, -1);
        }
        MarkChanged(1);
        return;
    }
    if (SetPointRow(*this, m_shape, kHeightChannel, id, value))
        return;
    const long integer = IntegerOf(value);
    switch (id) {
    case 36: Width = NumberOf(value); break;
    case 37: SwitchSides = integer > 0; break;
    case 38:
        if (integer <= 0)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(integer > 0, true);
        break;
    default: return;
    }
    MarkChanged(1);
}

void Edging::GetProperty(int id, std::wstring& value) const
{
    if (Material.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = DecimalText(Width); break;
    case 37: value = std::to_wstring(SwitchSides ? 1 : 0); break;
    case 38: value = std::to_wstring(IsClosed() ? 1 : 0); break;
    default: GetPointRow(m_shape, kHeightChannel, id, value); break;
    }
}

void Edging::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    Material.Save(stream);
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    m_shape.Save(stream);
}

void Edging::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"Version");
    Material.Load(stream);
    float width = 4.0f;
    Width = stream.ReadFloat(L"Width", width) ? width : 4.0f;
    int32_t sides = 0;
    SwitchSides = stream.ReadInt(L"SwitchSides", sides) && sides > 0;
    m_shape.Load(stream);
    SetHeightChannel();
    MarkChanged(1);
}

void Edging::Rebuild()
{
    m_shape.Rebuild(kGroundMode, 0.0f, kNone, false, 9999999.0f);
    if (IsEditing())
        return;
    BuildMesh();
}

void Edging::BuildMesh()
{
    // A path of more teeth than the edging's walls are built along keeps its drawn shape and
    // builds nothing.
    if (RefuseOutlineDetail(m_shape.poly.points, m_detailTold)) {
        PlanLine = MakeWallOutline(Material, {});
        if (Model* model = GetModel())
            model->ResetParts();
        Top = 0.0f;
        return;
    }
    std::vector<Vec3> points = m_shape.poly.points;
    std::vector<uint8_t> corners = GetCornerFlags(m_shape.poly.records);
    corners.resize(points.size(), 0);
    if (SwitchSides) {
        std::reverse(points.begin(), points.end());
        std::reverse(corners.begin(), corners.end());
    }
    float bottom = 9999999.0f;
    for (const Vec3& p : m_shape.poly.points)
        bottom = std::min(bottom, GetGroundHeight(p));
    // Values a design brought outside the rows' ranges are built at the range's end.
    const float width = std::isfinite(Width) ? std::clamp(Width, 1.0f, 60.0f) : 4.0f;
    for (Vec3& p : points) {
        const float ground = GetGroundHeight(p);
        const float height = p.y - ground;
        if (!std::isfinite(height) || height < 1.0f)
            p.y = ground + 1.0f;
        else if (height > 120.0f)
            p.y = ground + 120.0f;
    }
    std::vector<ModelMesh*> meshes, caps;
    std::vector<std::vector<Vec3>> outlines;
    {
        WallBuilder builder(Material.material3D, Material.material3D, Material.material3D);
        builder.Build(width, 0, meshes, caps, false, 0, points, std::vector<uint8_t>(points.size(), 0), 0, 0,
                      nullptr, points.empty() ? 0.0f : bottom, false, IsClosed(), corners, false);
        AddWallOutline(builder.lineA, builder.lineB, IsClosed(), outlines);
    }
    PlanLine = MakeWallOutline(Material, outlines);
    for (ModelMesh* m : caps)
        DeleteModelMesh(m);
    Model* model = GetModel();
    if (!model) {
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
        return;
    }
    auto* root = new Part(L"", model);
    root->AddMeshes(meshes);
    model->SetRoot(root);
    model->MarkChanged();
    const Box3 box = model->GetBounds();
    Top = Box3IsEmpty(box) ? 0.0f : box.maxY;
}

void Edging::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void Edging::TransformShape(const Mat4& matrix)
{
    if (!m_shape.curves.empty() && !IsClosed())
        SwitchSides = !SwitchSides;
    Object::TransformShape(matrix);
}

Box3 Edging::GetBounds3D() const
{
    Model* model = GetModel();
    return model ? model->GetBounds() : kEmptyBox3;
}

bool Edging::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void Edging::IntersectRay(PickQuery& query)
{
    m_shape.PickOutline(query, this);
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

void Edging::Draw()
{
    DrawWallModel(*this, GetModel(), Material, Top, PlanLine.get());
    DrawWallLine(*this, m_shape, Material);
}

void Edging::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void Edging::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

void Edging::DrawGrassBlocker()
{
    if (Model* model = GetModel())
        model->DrawGrassBlocker(true);
}

Rect2 Edging::GetViewRect() const { return WallModelViewRect(GetModel()); }

std::wstring Edging::GetDescription(int& nameId) const
{
    nameId = 6444;
    return GetTextureDisplayName(Material.material3D.texture);
}

void Edging::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

void Edging::AddToMaterialList()
{
    Poly& line = m_shape.poly;
    const float length =
        line.points.empty() ? 0.0f : PolylineLength(line.points.data(), int(line.points.size()), IsClosed());
    TheDesignHost().AddMaterialListRow(6066, 6079, GetTextureDisplayName(Material.material3D.texture), length, 1, 0);
}
