/*
 * Holds what a hedge is apart from its geometry: its property rows, stored values, material, leaf
 * picture and path shape. The row numbers 36, 37, 38, 41 and 42 tie the default table, the panel
 * and the get and set methods together, so a number changed in one place must change in the
 * others. Setters and loaders store values and then call MarkChanged(1); Rebuild turns the stored
 * values into meshes. Whatever changes the material's 3D texture must be followed by
 * DeriveLeafTexture, because the build decides by that picture whether leaf cards are made.
 * Bounds, picking and shadows are handed on to the model.
 */
#include "plants/Hedge.h"

#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/OutlineMaterial.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "plants/HedgePropDlg.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/PointRows.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace hedgerows {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kToggle = 11, kCurveType = 23, kShapeOptions = 25 };
constexpr int kPlain = 0;
constexpr int kLength = 1;
// Strings of the panel and the material list.
constexpr int kAddFormat = 6438;
constexpr int kNameFormat = 6445;
constexpr int kHedgeName = 6451;
constexpr int kMaterialGroup = 6227;
constexpr int kMaterialLabel = 6321;
constexpr int kOptionsGroup = 6229;
constexpr int kRoundnessLabel = 61020;
constexpr int kLeafDensityLabel = 61021;
constexpr int kWidthLabel = 6425;
constexpr int kEditPointsLabel = 6286;
constexpr int kCurveTypeLabel = 6121;
constexpr int kHeightLabel = 6303;
constexpr int kInformationGroup = 1928;
constexpr int kLengthLabel = 6310;
constexpr int kListCategory = 6066;
constexpr int kListItem = 6083;
// The view material's rows: transparency and line style, custom appearance off.
constexpr int kMaterialRowFlags = 0x30;

std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }

// Reads the leading number of the text: "12.5 in" gives 12.5, text without a number gives 0, and
// "inf" or "nan" give 0 as well, so no non-finite value reaches the fields from a row.
float NumberOf(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

// Writes six decimals, 36 as "36.000000". The longest float takes 47 characters with its sign, so
// 64 are enough.
std::wstring DecimalText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

Prop Group(int id, int labelId, bool open)
{
    return Prop(id, Words(labelId), kGroup, open ? L"1" : L"0", Hedge::kClassName, {}, 0, 0);
}

// Serves both the default table and the panel, which keeps their numbering alike. The three floats
// come as roundness, density, width; swapped arguments would still compile.
void AddOptionRows(PropList& table, float roundness, float density, float width)
{
    table.Set(Group(35, kOptionsGroup, true));
    table.Set(Prop::MakeFloat(36, kPlain, roundness, 0, 0, 100, Words(kRoundnessLabel)));
    table.Set(Prop::MakeFloat(37, kPlain, density, 0, 0, 100, Words(kLeafDensityLabel)));
    table.Set(Prop::MakeFloat(38, kLength, width, 0, 12, Hedge::kLargestWidth, Words(kWidthLabel)));
    table.Set(Prop(39, Words(kEditPointsLabel), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
}

} // namespace hedgerows

using namespace hedgerows;

PropList& Hedge::DefaultProps()
{
    static PropList table;
    return table;
}

void Hedge::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so callers may call this before each use of the defaults.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(Words(kAddFormat), Words(kHedgeName)), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The table already has its own title row, so the base class's title is passed over.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Group(12, kMaterialGroup, true));
    ViewMaterial::AddDefaultProps(kMaterialBase, kTexture, kFolders, Words(kMaterialLabel), Words(kHedgeName), table,
                                  kClassId, nullptr, nullptr, kMaterialRowFlags);
    AddOptionRows(table, kDefaultRoundness, kDefaultLeafDensity, kDefaultWidth);
    table.Set(Prop(41, L"0", kCurveType, Words(kCurveTypeLabel), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(42, kLength, kDefaultHeight, 0, kMinHeight, kMaxHeight, Words(kHeightLabel)));
    RegisterDefaultProps(kClassId, table);
}

// The model is made once and kept; a build only gives it a new root part. The leaf picture comes
// last because its path is derived from the material's texture.
Hedge::Hedge(const ObjectHandle& handle) : Object(handle)
{
    static const std::wstring prefix = L"hedge";
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
    Material.SetBaseId(kMaterialBase);
    Material.HasTransparency = true;
    Material.HasLineStyle = true;
    Material.CustomView = false;
    InitOutlineMaterial(Material, kClassId, kFolders, Words(kMaterialLabel), Words(kHedgeName), kTexture);
    SetHeightChannel();
    DeriveLeafTexture();
}

// PlanFill is a raw owned pointer and has to be released by hand. The destructor also has to stand
// where WideLine is a complete type, since the header only declares it.
Hedge::~Hedge()
{
    PlanOutline.reset();
    if (PlanFill)
        DeleteModelMesh(PlanFill);
    PlanFill = nullptr;
}

// Repeated after a shape is copied or loaded, so the hedge's own channel and its limits of 12 to
// 120 replace whatever settings came with that shape.
void Hedge::SetHeightChannel()
{
    m_shape.heightChannel = kHeightChannel;
    m_shape.heightsDown = false;
    m_shape.minHeight = kMinHeight;
    m_shape.maxHeight = kMaxHeight;
}

Model* Hedge::GetModel() const { return static_cast<Model*>(m_model.Get()); }

Texture* Hedge::GetLeafTexture() const { return static_cast<Texture*>(m_leafTexture.Get()); }

// Only the first curve decides; a shape without curves, or with a null first one, counts as open.
bool Hedge::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

// "data\hedge\Juniper.jpg" becomes "data\hedge\leaf\Juniper_leaf.tga". The options are cut off
// before the search for the last slash, because a slash among them would be taken for the end of
// the folder.
std::wstring Hedge::LeafTexturePath(const std::wstring& texturePath)
{
    // Options after the file name ("*", "|") are no part of it.
    std::wstring path = texturePath.substr(0, texturePath.find_first_of(L"*|"));
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    std::wstring title = slash == std::wstring::npos ? path : path.substr(slash + 1);
    // Only the last dot of the title counts: "a.b.jpg" keeps "a.b", and dots in folder names are
    // left alone. A bare ".jpg" leaves no title and so gives no path.
    if (const size_t dot = title.find_last_of(L'.'); dot != std::wstring::npos)
        title.resize(dot);
    if (title.empty())
        return {};
    return folder + L"leaf\\" + title + L"_leaf.tga";
}

void Hedge::DeriveLeafTexture()
{
    // The old picture goes first, so each early way out leaves the hedge without leaves instead of
    // with those of the former material.
    m_leafTexture.Reset(nullptr);
    const std::wstring path = LeafTexturePath(Material.material3D.texture);
    if (path.empty())
        return;
    Texture* texture = TheDesignHost().LoadTexture(path, 0);
    // A picture whose file is missing shows the default one: such a hedge has no leaves.
    if (texture && (texture->flags & kTexLoaded))
        m_leafTexture.Reset(texture);
}

// A row missing from the table gives 0, not the class's default constant.
void Hedge::TakeDefaultRows(const PropList& defaults)
{
    Material.ApplyProps(defaults);
    DeriveLeafTexture();
    LeafDensity = defaults.Find(37) ? NumberOf(defaults.ValueOf(37)) : 0.0f;
    Roundness = defaults.Find(36) ? NumberOf(defaults.ValueOf(36)) : 0.0f;
    Width = defaults.Find(38) ? NumberOf(defaults.ValueOf(38)) : 0.0f;
    const float height = defaults.Find(42) ? NumberOf(defaults.ValueOf(42)) : 0.0f;
    // Height has no field of its own; it is stored in the shape's points, so the points must be
    // set before this runs, as InitFromPoints does.
    m_shape.SetPointData(kHeightChannel, height, true, false);
}

void Hedge::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    InitDefaultProps();
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    TakeDefaultRows(DefaultProps());
    MarkChanged(1);
}

// With no defaults and a shape from another hedge, the point heights come over and Width stays as
// it is. In other cases Width is taken from the default table and the points get the default
// height, since channel 0 of a foreign shape need not hold a hedge height.
void Hedge::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    // A hedge runs along an open path; a closed one keeps its ring by repeating its first point.
    if (!m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed)
        m_shape.curves[0]->SetClosed(false, true);
    SetHeightChannel();
    if (defaults || sourceClassId != kClassId) {
        InitDefaultProps();
        const PropList& table = DefaultProps();
        Width = table.Find(38) ? NumberOf(table.ValueOf(38)) : 0.0f;
        m_shape.SetPointData(kHeightChannel, kDefaultHeight, true, false);
        if (defaults) {
            Material.ApplyProps(*defaults);
            DeriveLeafTexture();
        }
    }
    MarkChanged(1);
}

std::unique_ptr<PropDlg> Hedge::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<HedgePropDlg>(selection);
}

// Measures the points of the last sampling, so the panel and the material list show 0 until the
// path has been sampled.
float Hedge::SampledLength() const
{
    Poly& line = m_shape.poly;
    return line.points.empty() ? 0.0f : PolylineLength(line.points.data(), int(line.points.size()), IsClosed());
}

void Hedge::GetProps(PropList& props) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    // A list that already has rows keeps the title it was given.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Words(kNameFormat), Words(kHedgeName)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Group(12, kMaterialGroup, true));
    Material.GetProps(props);
    AddOptionRows(props, Roundness, LeafDensity, Width);
    props.Set(Prop::MakeTyped(41, m_shape.GetCommonPointType(edit), kCurveType, Words(kCurveTypeLabel), L"1"));
    props.Set(Prop::MakeFloat(42, kLength, m_shape.GetCommonPointData(kHeightChannel, edit), 0, kMinHeight,
                              kMaxHeight, Words(kHeightLabel)));
    props.Set(Group(43, kInformationGroup, false));
    props.Set(Prop(44, FormatValue(kLength, SampledLength(), 0), kStatic, Words(kLengthLabel), {}, {}, 0, 0));
}

void Hedge::SetProperty(int id, const std::wstring& value)
{
    // The material is asked first and ends the call when it takes the row. The point rows 41 and
    // 42 are then left to SetPointRow, which gets the object as well; only the rows after it are
    // marked as changed below.
    if (Material.SetProp(id, value, nullptr)) {
        DeriveLeafTexture();
        MarkChanged(1);
        return;
    }
    if (SetPointRow(*this, m_shape, kHeightChannel, id, value))
        return;
    switch (id) {
    case 36:
    case 37: {
        float& field = id == 36 ? Roundness : LeafDensity;
        const float number = NumberOf(value);
        // Text that gives back the present value causes no rebuild: "25.000000" against 25 differs
        // by less than 0.00001 and is dropped.
        if (std::fabs(number - field) < 1e-5f)
            return;
        field = number;
        break;
    }
    case 38: Width = NumberOf(value); break;
    default: return;
    }
    MarkChanged(1);
}

// Asks in the same order as SetProperty, so a row is read from the place it is written to.
void Hedge::GetProperty(int id, std::wstring& value) const
{
    if (Material.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = DecimalText(Roundness); break;
    case 37: value = DecimalText(LeafDensity); break;
    case 38: value = DecimalText(Width); break;
    default: GetPointRow(m_shape, kHeightChannel, id, value); break;
    }
}

// Load reads these values in the same order; a new value has to be added to both.
void Hedge::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    Material.Save(stream);
    stream.WriteValue(L"LeafDensity", FloatToText(LeafDensity, 0));
    stream.WriteValue(L"Roundness", FloatToText(Roundness, 0));
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    m_shape.Save(stream);
}

void Hedge::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"Version");
    Material.Load(stream);
    // A value that is no number reads as missing: it would size the leaves and the rounding.
    float number = 0.0f;
    // A missing or non-finite density or roundness leaves the field as it was, 50 and 25 on a new
    // hedge. Width is assigned in either case: 500 becomes 72, -3 becomes 0 and a missing one 36.
    if (stream.ReadFloat(L"LeafDensity", number) && std::isfinite(number))
        LeafDensity = number;
    if (stream.ReadFloat(L"Roundness", number) && std::isfinite(number))
        Roundness = number;
    // A width is kept within what its row takes: a strip wider than its outline is long crosses
    // itself at every corner, and its plan outline's tessellation grows with the crossings.
    Width = stream.ReadFloat(L"Width", number) && std::isfinite(number) ? std::clamp(number, 0.0f, kLargestWidth)
                                                                           : kDefaultWidth;
    // The channel settings must follow the shape's load and the leaf picture the material's load,
    // as each depends on what was just read.
    m_shape.Load(stream);
    SetHeightChannel();
    DeriveLeafTexture();
    MarkChanged(1);
}

// The body stands on the ground below its path, so a move needs a rebuild and not just a new
// matrix.
void Hedge::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Box3 Hedge::GetBounds3D() const
{
    Model* model = GetModel();
    return model ? model->GetBounds() : kEmptyBox3;
}

void Hedge::IntersectRay(PickQuery& query)
{
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

void Hedge::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

std::wstring Hedge::GetDescription(int& nameId) const
{
    nameId = kHedgeName;
    return {};
}

void Hedge::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

void Hedge::AddMaterialListRows()
{
    TheDesignHost().AddMaterialListRow(kListCategory, kListItem, Material.material3D.texture, SampledLength(), kLength,
                                       0);
}
