#include "water/features/Stream.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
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
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "water/features/BuildRockBorderEdges.h"
#include "water/features/StreamPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kTexture = 5, kToggle = 11, kCheckbox = 12,
               kList = 13, kCurveType = 23, kDivider = 24, kShapeOptions = 25 };
constexpr int kPlainUnits = 0;
constexpr int kLengthUnits = 1;
constexpr int kNameId = 6480;

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }

float Number(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

int Integer(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

std::wstring IntText(int v) { return std::to_wstring(v); }

float DefaultNumber(const PropList& table, int id) { return table.Find(id) ? Number(table.ValueOf(id)) : 0.0f; }
bool DefaultFlag(const PropList& table, int id) { return table.Find(id) && Integer(table.ValueOf(id)) > 0; }

bool InRanges(int id)
{
    return (id >= 35 && id <= 41) || (id >= 43 && id <= 69) || (id >= 71 && id <= 74);
}

Prop DepthRow(float depth)
{
    return Prop::MakeFloat(36, kLengthUnits, depth, 0, 12, 120, Text(6423), 12, 60);
}
Prop TaperRow(float taper) { return Prop::MakeFloat(37, kPlainUnits, taper, 0, 0, 99, Text(6558)); }
Prop LevelRow(float level) { return Prop::MakeFloat(80, kPlainUnits, level, 0, 0, 100, Text(6559)); }
Prop FlowRow(int rate) { return Prop(81, IntText(rate), kList, Text(6293) + L"," + Text(9995), {}, {}, 0, 0); }
Prop EdgeRow(int style) { return Prop(38, IntText(style), kList, Text(10072) + L"," + Text(10073), {}, {}, 0, 0); }
Prop RockSizeRow(float size) { return Prop::MakeFloat(97, kLengthUnits, size, 1, 3, 60, Text(6360)); }

} // namespace

PropList& Stream::DefaultProps()
{
    static PropList table;
    return table;
}

void Stream::BuildPropertyTable()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(78, FormatWithText(Text(6438), Text(kNameId)), kTitle, {}, {}, {}, 0, 0));
    Region::BuildPropertyTable();
    for (const Prop& row : Region::DefaultProps())
        if (row.type != kTitle && !InRanges(row.id))
            table.Set(row);
    Region::AddMaterialDefaults(table, kSurfaceBase, kFillTexture, kFillFolders, 6321, 5338, kClassId);
    table.Set(Prop(35, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(79, kLengthUnits, 60, 0, 12, 240, Text(6425)));
    table.Set(DepthRow(24));
    table.Set(TaperRow(0));
    table.Set(LevelRow(100));
    table.Set(FlowRow(0));
    table.Set(EdgeRow(1));
    table.Set(Prop(39, Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(41, 1, kCurveType, Text(6121), {}));
    table.Set(Prop(85, Text(6561), kGroup, L"0", kClassName, {}, 0, 0));
    table.Set(Prop(86, L"1", kCheckbox, Text(6568), {}, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kRockBase, kRockTexture, kRockFolders, Text(6359), Text(5333), table, kClassId, 2);
    table.Set(Prop(96, {}, kDivider, {}, {}, {}, 0, 0));
    table.Set(Prop(98, L"1", kCheckbox, Text(6361), {}, {}, 0, 0));
    table.Set(RockSizeRow(12));
    RegisterDefaultProps(kClassId, table);
}

Stream::Stream(const ObjectHandle& handle) : Region(handle)
{
    SetStateBits(0x2 | 0x4 | 0x1000 | 0x40000 | 0x100000, true);
    UpdatePriority = kUpdatePriority;
    AddGrass = false;
    m_rockModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"RockBorder")));
    SetUpMaterial(surfaceMaterial, kSurfaceBase, kFillTexture, kFillFolders, 6321, 5338, kClassId);
    SetUpRockMaterial(rockMaterial, kRockBase, kClassId, kRockFolders, kRockTexture);
}

Stream::~Stream()
{
    splashes.Clear();
    waterList.Clear();
}

std::wstring Stream::GetDescription(int& nameId) const
{
    nameId = kNameId;
    return GetDetailText();
}

Shape* Stream::GetShape() const
{
    return editMode == kEditFlowPath ? &flowPath : &m_shape;
}

void Stream::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    flowPath.transform = matrix;
    MarkChanged(1);
}

void Stream::TransformShape(const Mat4& matrix)
{
    flowPath.Transform(matrix);
    Object::TransformShape(matrix);
}

void Stream::GetModels(std::vector<Model*>& models) const
{
    if (RockBorder)
        if (Model* model = GetRockModel())
            models.push_back(model);
}

// ---- Point editing ----

Shape& Stream::ShapeOf(int id) const { return SubObjectId::Slot(id) == 0 ? m_shape : flowPath; }

bool Stream::IsSubObjectSelected(int id) const
{
    const int slot = SubObjectId::Slot(id);
    if (slot > kFlowPathSlot)
        return false;
    const Shape& shape = ShapeOf(id);
    return std::binary_search(shape.selection.begin(), shape.selection.end(), SubObjectId::PointOnly(id));
}

Rect2 Stream::GetSubObjectScreenRect(const RenderContext& view, int id) const
{
    Rect2 rect = kEmptyRect2;
    const Shape& shape = ShapeOf(id);
    const Curve* curve = shape.CurveOf(id);
    const int point = SubObjectId::Point(id);
    if (!curve || point >= int(curve->points.size()))
        return rect;
    Vec3 position;
    shape.GetSubObjectPosition(position, id);
    Rect2AddProjectedPoints(rect, kIdentityMatrix, &position, 1, sizeof(Vec3), view);
    return rect;
}

void Stream::ToggleSubObjectSelected(int id, bool on)
{
    m_shape.ToggleSelected(id, on);
    flowPath.ToggleSelected(id, on);
}

std::unique_ptr<ShapeSubObjectInfo> Stream::NewSubObjectInfo(int id) const { return ShapeOf(id).NewSubObjectInfo(id); }

bool Stream::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    MarkChanged(1);
    return ShapeOf(record.id).SetSubObjectInfo(record);
}

void Stream::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                           bool rotateHandles)
{
    ShapeOf(original.id).MoveSubObject(matrix, original, out, rotateHandles);
    MarkChanged(1);
}

int Stream::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    const int start = ShapeOf(edgeId).InsertPoint(position, edgeId, record);
    MarkChanged(1);
    return start;
}

// Each shape takes only the records and ids of its own slot.
void Stream::UndoInsertShapePoint(const PointInsertRecord& record)
{
    if (record.id == SubObjectId::kNone)
        return;
    m_shape.UndoInsertPoint(record);
    flowPath.UndoInsertPoint(record);
    MarkChanged(1);
}

void Stream::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    DeletePointsOfTwoShapes(m_shape, flowPath, std::vector<int32_t>(ids.begin(), ids.end()), records);
    MarkChanged(1);
}

void Stream::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    m_shape.ReinsertPoints(records);
    flowPath.ReinsertPoints(records);
    MarkChanged(1);
}

Vec3 Stream::GetSubObjectPosition(int id) const
{
    Vec3 out{0, 0, 0};
    ShapeOf(id).GetSubObjectPosition(out, id);
    return out;
}

// ---- Making ----

void Stream::InitFromDrawnPath(const std::vector<Vec3>& outlinePoints, const std::vector<int>& outlineTypes,
                               const std::vector<Vec3>& centrePoints, const std::vector<int>& centreTypes,
                               const PropList& defaults)
{
    std::vector<int> types = centreTypes;
    types.resize(centrePoints.size(), CurvePoint::Spline);
    flowPath.SetFromPoints(kIdentityMatrix, centrePoints, types, false);
    regenerateFlowPath = false;
    TopologyHeight = -DefaultNumber(defaults, 36);
    RockSize = DefaultNumber(defaults, 97);
    RockSmooth = DefaultFlag(defaults, 98);
    WaterLevel = DefaultNumber(defaults, 80);
    RockBorder = DefaultFlag(defaults, 86);
    surfaceMaterial.ApplyProps(defaults);
    rockMaterial.ApplyProps(DefaultProps());
    std::vector<int> outline = outlineTypes;
    outline.resize(outlinePoints.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, outlinePoints, outline, true);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    m_shape.SetPointData(0, 1.0f, true, false);
    AssignRenderPriority();
    UpdatePriority = kUpdatePriority;
    MarkChanged(1);
}

void Stream::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    if (!m_shape.curves.empty() && m_shape.curves[0])
        m_shape.curves[0]->SetClosed(true, false);
    if (sourceClassId != kClassId)
        m_shape.SetPointData(0, 1.0f, true, false);
    if (defaults) {
        const PropList& table = DefaultProps();
        surfaceMaterial.ApplyProps(*defaults);
        rockMaterial.ApplyProps(*defaults);
        TopologyHeight = -DefaultNumber(table, 36);
        RockSize = DefaultNumber(table, 97);
        RockSmooth = DefaultFlag(table, 98);
        WaterLevel = DefaultNumber(table, 80);
        FlowRate = defaults->Find(81) ? Integer(defaults->ValueOf(81)) : 0;
        AssignRenderPriority();
        UpdatePriority = kUpdatePriority;
    }
    if (!flowPath.curves.empty() && flowPath.curves[0] && !flowPath.curves[0]->points.empty())
        flowPath.curves[0]->points.clear();
    regenerateFlowPath = true;
    MarkChanged(1);
}

// ---- Properties ----

std::unique_ptr<PropDlg> Stream::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<StreamPropDlg>(selection);
}

void Stream::ListProperties(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(78, FormatWithText(Text(6445), Text(kNameId)), kTitle, {}, {}, {}, 0, 0));
    PropList region;
    Region::ListProperties(region);
    for (const Prop& row : region)
        if (row.type != kTitle && !(row.id >= 35 && row.id <= 77))
            props.Set(row);
    props.Set(Prop(35, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(DepthRow(-TopologyHeight));
    props.Set(TaperRow(TopologyTaper));
    props.Set(LevelRow(WaterLevel));
    props.Set(FlowRow(FlowRate));
    props.Set(EdgeRow(EdgeStyle));
    props.Set(Prop(83, IntText(RevFlowDir ? 1 : 0), kCheckbox, Text(9993), {}, {}, 0, 0));
    props.Set(Prop(82, L"#9992", kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(39, Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(40, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(41, m_shape.GetCommonPointType(false), kCurveType, Text(6121), {}));
    props.Set(Prop::MakeTyped(84, flowPath.GetCommonPointType(false), kCurveType, Text(6121), {}));
    props.Set(Prop(85, Text(6561), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(86, IntText(RockBorder ? 1 : 0), kCheckbox, Text(6568), {}, {}, 0, 0));
    rockMaterial.GetProps(props);
    props.Set(Prop(96, {}, kDivider, {}, {}, {}, 0, 0));
    props.Set(Prop(98, IntText(RockSmooth ? 1 : 0), kCheckbox, Text(6361), {}, {}, 0, 0));
    props.Set(RockSizeRow(RockSize));
    props.Set(Prop(99, L"#9320", kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(75, Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    const float area = m_shape.poly.points.size() >= 3 ? PolygonAreaXZ(m_shape.poly.points) : 0.0f;
    const float perimeter = m_shape.poly.points.empty()
                                ? 0.0f
                                : PolylineLength(m_shape.poly.points.data(), int(m_shape.poly.points.size()), true);
    props.Set(Prop(76, FormatValue(kValueArea, area, 1), kStatic, Text(6248), {}, {}, 0, 0));
    props.Set(Prop(77, FormatValue(kValueLength, perimeter, 0), kStatic, Text(6358), {}, {}, 0, 0));
}

void Stream::SetProperty(int id, const std::wstring& value)
{
    if (rockMaterial.SetProp(id, value, nullptr)) {
        if (Model* model = GetRockModel(); RockBorder && model && model->Root())
            for (ModelMesh* mesh : model->Root()->meshes)
                if (mesh && mesh->material.type == 44)
                    mesh->material.SetTexture(rockMaterial, -1);
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 36: {
        const float depth = Number(value);
        if (std::fabs(TopologyHeight + depth) < 1e-5f)
            return;
        TopologyHeight = -depth;
        break;
    }
    case 80: WaterLevel = Number(value); break;
    case 81: FlowRate = Integer(value); break;
    case 83: RevFlowDir = Integer(value) > 0; break;
    case 84:
        if (!flowPath.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 86: RockBorder = Integer(value) > 0; break;
    case 97: RockSize = Number(value); break;
    case 98: RockSmooth = Integer(value) > 0; break;
    default: Region::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

void Stream::GetProperty(int id, std::wstring& value) const
{
    if (rockMaterial.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = FloatText(-TopologyHeight); return;
    case 80: value = FloatText(WaterLevel); return;
    case 97: value = FloatText(RockSize); return;
    case 81: value = IntText(FlowRate); return;
    case 83: value = IntText(RevFlowDir ? 1 : 0); return;
    case 86: value = IntText(RockBorder ? 1 : 0); return;
    case 98: value = IntText(RockSmooth ? 1 : 0); return;
    case 84: {
        std::vector<PointTypeRecord> records;
        flowPath.GetCurveTypeProperty(false, value, records);
        return;
    }
    default: Region::GetProperty(id, value); return;
    }
}

// ---- Design file ----

void Stream::Save(PersistStream& stream)
{
    stream.WriteValue(L"Version", std::to_wstring(kVersion));
    rockMaterial.Save(stream);
    stream.WriteValue(L"RockSize", FloatToText(RockSize, 0));
    stream.WriteInt(L"RockSmooth", RockSmooth ? 1 : 0);
    stream.WriteValue(L"WaterLevel", FloatToText(WaterLevel, 0));
    stream.WriteInt(L"RockBorder", RockBorder ? 1 : 0);
    stream.WriteInt(L"FlowRate", FlowRate);
    stream.WriteInt(L"RevFlowDir", RevFlowDir ? 1 : 0);
    flowPath.Save(stream);
    Region::Save(stream);
}

void Stream::Load(PersistStream& stream)
{
    stream.ReadValue(L"Version");
    rockMaterial.Load(stream);
    // Stored numbers stay as they were (the panel shows them); the builds bound what they use.
    float number = 0;
    if (stream.ReadFloat(L"RockSize", number) && !std::isnan(number))
        RockSize = number;
    int32_t flag = 0;
    if (stream.ReadInt(L"RockSmooth", flag))
        RockSmooth = flag > 0;
    if (stream.ReadFloat(L"WaterLevel", number) && !std::isnan(number))
        WaterLevel = number;
    RockBorder = !stream.ReadInt(L"RockBorder", flag) || flag > 0;
    if (stream.ReadInt(L"FlowRate", flag))
        FlowRate = flag;
    if (stream.ReadInt(L"RevFlowDir", flag))
        RevFlowDir = flag > 0;
    flowPath.Load(stream);
    Region::Load(stream);
    regenerateFlowPath = false;
    UpdatePriority = kUpdatePriority;
    AddGrass = false;
}

// ---- Material list ----

void Stream::AddToMaterialList()
{
    const std::vector<Vec3>& samples = m_shape.poly.points;
    const std::wstring fill = GetTextureDisplayName(surfaceMaterial.material3D.texture);
    const float area = samples.size() >= 3 ? PolygonAreaXZ(samples) : 0.0f;
    const float perimeter = samples.empty() ? 0.0f : PolylineLength(samples.data(), int(samples.size()), true);
    DesignHost& host = TheDesignHost();
    host.AddMaterialListRow(6069, 6106, fill, area, kValueArea, 6072);
    host.AddMaterialListRow(6069, 6106, fill, perimeter, kValueLength, 6093);
    if (rockBorderLength > 0) {
        const std::wstring rock = GetTextureDisplayName(rockMaterial.texture);
        host.AddMaterialListRow(6066, 6102, rock, rockBorderLength, kValueLength, 6086);
        host.AddMaterialListRow(6066, 6102, rock, rockVolume, kValueVolume, 6107);
    }
}

Model* Stream::GetRockModel() const { return static_cast<Model*>(m_rockModel.Get()); }
