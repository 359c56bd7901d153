/*
 * Holds a stream's editable state: two shapes, the outline and the flow path, plus its water, rock
 * and material settings. Point edits arrive with an id whose slot picks the shape, property edits
 * with a row id, and those that take effect here call MarkChanged. Depth is shown as a positive
 * number but kept negated in TopologyHeight. The regenerateFlowPath flag separates a path that was
 * drawn or loaded from one to be made anew, so each way of filling a stream sets it. Save and Load
 * carry the same state to and from the design file.
 */
#include "water/features/Stream.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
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
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "water/features/RockShoreRows.h"
#include "water/features/StreamPropDlg.h"

#include <algorithm>
#include <cmath>

using namespace rockshore;

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kTexture = 5, kToggle = 11, kCheckbox = 12,
               kList = 13, kCurveType = 23, kDivider = 24, kShapeOptions = 25 };
constexpr int kLengthUnits = 1;
constexpr int kNameId = 6480;

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }

// A table without the row reads as false, so the value is looked up only after Find succeeds.
bool DefaultFlag(const PropList& table, int id) { return table.Find(id) && rockshore::Integer(table.ValueOf(id)) > 0; }

std::wstring IntText(int v) { return std::to_wstring(v); }

// Covers 35 to 74 except 42 and 70. BuildPropertyTable passes the inverse to AddDefaultsHead, so
// its predicate gives true for 42 and false for 43.
bool InRanges(int id)
{
    return (id >= 35 && id <= 41) || (id >= 43 && id <= 69) || (id >= 71 && id <= 74);
}

// The stream's depth goes down to 120 inches, its slider to 60.
constexpr float kMaxDepth = 120, kSoftMaxDepth = 60;
constexpr rockshore::RockRowIds kRockRows{85, 86, 96, 98, 97};

Prop FlowRow(int rate) { return Prop(81, IntText(rate), kList, Text(6293) + L"," + Text(9995), {}, {}, 0, 0); }

} // namespace

// One table shared by all streams. It stays empty until BuildPropertyTable fills it, so that has
// to run before anything reads defaults from here.
PropList& Stream::DefaultProps()
{
    static PropList table;
    return table;
}

void Stream::BuildPropertyTable()
{
    PropList& table = DefaultProps();
    // A filled table marks the work as done, which makes repeated calls harmless and keeps the
    // registration at the end from running twice.
    if (!table.empty())
        return;
    AddDefaultsHead(table, kNameId, [](int id) { return !InRanges(id); });
    Region::AddMaterialDefaults(table, kSurfaceBase, kFillTexture, kFillFolders, 6321, 5338, kClassId);
    table.Set(OptionsGroup(kClassName));
    table.Set(Prop::MakeFloat(79, kLengthUnits, 60, 0, 12, 240, Text(6425)));
    table.Set(DepthRow(24, kMaxDepth, kSoftMaxDepth));
    table.Set(TaperRow(0));
    table.Set(LevelRow(80, 100));
    table.Set(FlowRow(0));
    table.Set(EdgeRow(1));
    AddOutlineRows(table, 1);
    AddRockGroup(table, kRockRows, kClassName, false, true);
    ObjectMaterial::AddMaterialRow(kRockBase, kRockTexture, kRockFolders, Text(6359), Text(5333), table, kClassId, 2);
    AddRockShapeRows(table, kRockRows, true, 12);
    RegisterDefaultProps(kClassId, table);
}

Stream::Stream(const ObjectHandle& handle) : Region(handle)
{
    SetUpShore(*this, kClassId, kUpdatePriority, m_rockModel, rockMaterial, kRockBase, kRockTexture, 5338);
}

Stream::~Stream()
{
    // Destroying a splash calls RemoveDisturbance on the elements of its target's water list. The
    // splashes go first so that, should the target be this stream, its elements still exist.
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
    // Whatever edits the object's shape reaches the flow path only while that edit mode is on.
    // flowPath is mutable so that this const method can hand out a writable pointer.
    return editMode == kEditFlowPath ? &flowPath : &m_shape;
}

void Stream::SetShapeTransform(const Mat4& matrix)
{
    // Both shapes get the same matrix, otherwise the flow path would drift away from the channel
    // it runs in.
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
    // The model can outlast the setting, so a stream with its border switched off does not list
    // it.
    if (RockBorder)
        if (Model* model = GetRockModel())
            models.push_back(model);
}

// ---- Point editing ----

Shape& Stream::ShapeOf(int id) const { return SubObjectId::Slot(id) == 0 ? m_shape : flowPath; }

bool Stream::IsSubObjectSelected(int id) const
{
    const int slot = SubObjectId::Slot(id);
    // ShapeOf sends every slot other than 0 to the flow path, so an id with slot 2 would be tested
    // against the wrong selection without this check.
    if (slot > kFlowPathSlot)
        return false;
    const Shape& shape = ShapeOf(id);
    // The binary search needs the selection kept sorted, and it holds point-only ids, so the id is
    // reduced to that form before the lookup.
    return std::binary_search(shape.selection.begin(), shape.selection.end(), SubObjectId::PointOnly(id));
}

Rect2 Stream::GetSubObjectRect(const RenderContext& view, int id) const
{
    Rect2 rect = kEmptyRect2;
    const Shape& shape = ShapeOf(id);
    const Curve* curve = shape.CurveOf(id);
    const int point = SubObjectId::Point(id);
    // An id may outlive its curve or point, for example point 4 of a curve that now has four
    // points, 0 to 3. The empty rectangle is returned then.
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
    // Marks the object changed before the record is applied, so this happens even when the shape
    // refuses the record and false is returned.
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
void Stream::UndoInsertPoint(const PointInsertRecord& record)
{
    // A record with no id has no inserted point to take back, so the object is not marked changed
    // either.
    if (record.id == SubObjectId::kNone)
        return;
    m_shape.UndoInsertPoint(record);
    flowPath.UndoInsertPoint(record);
    MarkChanged(1);
}

void Stream::DeletePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    // One list of records serves both shapes, and ReinsertPoints later hands that whole list to
    // each of them.
    DeletePointsOfTwoShapes(m_shape, flowPath, std::vector<int32_t>(ids.begin(), ids.end()), records);
    MarkChanged(1);
}

void Stream::ReinsertPoints(const std::vector<PointDeleteRecord>& records)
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
    // Makes the two lists equally long: five points with three types get Spline for the last two,
    // and surplus types are dropped.
    types.resize(centrePoints.size(), CurvePoint::Spline);
    flowPath.SetFromPoints(kIdentityMatrix, centrePoints, types, false);
    // The user's own path must stand, so no replacement is asked for.
    regenerateFlowPath = false;
    // The row holds a positive depth while the field is a height below the ground: 24 becomes -24.
    // SetProperty and GetProperty keep to the same sign rule.
    TopologyHeight = -DefaultNumber(defaults, 36);
    RockSize = DefaultNumber(defaults, 97);
    RockSmooth = DefaultFlag(defaults, 98);
    WaterLevel = DefaultNumber(defaults, 80);
    RockBorder = DefaultFlag(defaults, 86);
    surfaceMaterial.ApplyProps(defaults);
    rockMaterial.ApplyProps(DefaultProps());
    OutlineFromTool(m_shape, outlinePoints, outlineTypes);
    AssignRenderPriority();
    // Assigned directly because this class overrides SetUpdatePriority to do nothing; a call to
    // that would leave the field as it was.
    UpdatePriority = kUpdatePriority;
    MarkChanged(1);
}

void Stream::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    OutlineFromShape(m_shape, shape);
    // Point data is overwritten only when the source is not a stream, so a shape taken from
    // another stream is not reset here.
    if (sourceClassId != kClassId)
        m_shape.SetPointData(0, 1.0f, true, false);
    // TakeShape passes null, and then only the shapes change: materials, depth, rocks, water level
    // and flow rate keep their present values.
    if (defaults) {
        const PropList& table = DefaultProps();
        surfaceMaterial.ApplyProps(*defaults);
        rockMaterial.ApplyProps(*defaults);
        TopologyHeight = -DefaultNumber(table, 36);
        RockSize = DefaultNumber(table, 97);
        RockSmooth = DefaultFlag(table, 98);
        WaterLevel = DefaultNumber(table, 80);
        // A list without row 81 gives flow rate 0, which FlowLevel turns into level 1; rates 1 and
        // 2 give levels 2 and 3.
        FlowRate = defaults->Find(81) ? Integer(defaults->ValueOf(81)) : 0;
        AssignRenderPriority();
        UpdatePriority = kUpdatePriority;
    }
    // The old path belongs to the previous outline. Its points are removed but the curve object
    // stays, and the flag set below requests a new path.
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
    AddSelectionHead(props, *this, kNameId, kMaxDepth, kSoftMaxDepth, 80, WaterLevel);
    props.Set(FlowRow(FlowRate));
    props.Set(EdgeRow(EdgeStyle));
    props.Set(Prop(83, IntText(RevFlowDir ? 1 : 0), kCheckbox, Text(9993), {}, {}, 0, 0));
    props.Set(Prop(82, L"#9992", kToggle, {}, {}, {}, 0, 0));
    AddOutlineRows(props, m_shape.GetCommonPointType(false));
    props.Set(Prop::MakeTyped(84, flowPath.GetCommonPointType(false), kCurveType, Text(6121), {}));
    AddRockGroup(props, kRockRows, kClassName, true, RockBorder);
    rockMaterial.GetProps(props);
    AddRockShapeRows(props, kRockRows, RockSmooth, RockSize);
    props.Set(Prop(99, L"#9320", kToggle, {}, {}, {}, 0, 0));
    // Fewer than three samples enclose no area, and an empty outline has no data to measure, so
    // both cases list 0.
    const float area = m_shape.poly.points.size() >= 3 ? PolygonAreaXZ(m_shape.poly.points) : 0.0f;
    const float perimeter = m_shape.poly.points.empty()
                                ? 0.0f
                                : PolylineLength(m_shape.poly.points.data(), int(m_shape.poly.points.size()), true);
    AddMeasureRows(props, kClassName, area, perimeter);
}

void Stream::SetProperty(int id, const std::wstring& value)
{
    // The rock material is asked first and returns true for an id it handles. The new texture is
    // then put straight onto the existing rock meshes of type 44, if the border is on and a model
    // with a root exists.
    if (rockMaterial.SetProp(id, value, nullptr)) {
        if (Model* model = GetRockModel(); RockBorder && model && model->Root())
            for (ModelMesh* mesh : model->Root()->meshes)
                if (mesh && mesh->material.type == 44)
                    mesh->material.SetTexture(rockMaterial, -1);
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 36:
        // A refused depth leaves at once, so the object is not marked changed. Row 84 does the
        // same for a refused curve type.
        if (!SetDepth(TopologyHeight, value))
            return;
        break;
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
    // Returns instead of breaking, which leaves it to Region to decide whether an id it handles
    // marks the object changed.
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
        // Only the value text is wanted here; the per-point records that the call also fills are
        // thrown away.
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
    SaveRocks(stream, rockMaterial, RockSize, RockSmooth, WaterLevel, RockBorder);
    stream.WriteInt(L"FlowRate", FlowRate);
    stream.WriteInt(L"RevFlowDir", RevFlowDir ? 1 : 0);
    flowPath.Save(stream);
    Region::Save(stream);
}

void Stream::Load(PersistStream& stream)
{
    // The version is read past and its value ignored; differences between files are handled by
    // testing for each key instead.
    stream.ReadValue(L"Version");
    // A stream without the key has its rocks.
    LoadRocks(stream, rockMaterial, RockSize, RockSmooth, WaterLevel, RockBorder, true);
    int32_t flag = 0;
    // A missing key leaves the member as it was, which in a newly made stream means flow rate 1
    // and an unreversed direction.
    if (stream.ReadInt(L"FlowRate", flag))
        FlowRate = flag;
    if (stream.ReadInt(L"RevFlowDir", flag))
        RevFlowDir = flag > 0;
    flowPath.Load(stream);
    Region::Load(stream);
    // The path just loaded must be kept. This and the two assignments below come after
    // Region::Load, so they hold whatever the base class has set.
    regenerateFlowPath = false;
    UpdatePriority = kUpdatePriority;
    AddGrass = false;
}

// ---- Material list ----

void Stream::AddMaterialListRows()
{
    const std::vector<Vec3>& samples = m_shape.poly.points;
    const std::wstring fill = GetTextureDisplayName(surfaceMaterial.material3D.texture);
    const float area = samples.size() >= 3 ? PolygonAreaXZ(samples) : 0.0f;
    const float perimeter = samples.empty() ? 0.0f : PolylineLength(samples.data(), int(samples.size()), true);
    DesignHost& host = TheDesignHost();
    host.AddMaterialListRow(6069, 6106, fill, area, kValueArea, 6072);
    host.AddMaterialListRow(6069, 6106, fill, perimeter, kValueLength, 6093);
    // Tests the measured length rather than the RockBorder setting, so a stream without measured
    // rocks adds only its area and perimeter rows.
    if (rockBorderLength > 0) {
        const std::wstring rock = GetTextureDisplayName(rockMaterial.texture);
        host.AddMaterialListRow(6066, 6102, rock, rockBorderLength, kValueLength, 6086);
        host.AddMaterialListRow(6066, 6102, rock, rockVolume, kValueVolume, 6107);
    }
}

// The cast is unchecked, so m_rockModel must only ever refer to a Model. The result can be null,
// and callers test it before use.
Model* Stream::GetRockModel() const { return static_cast<Model*>(m_rockModel.Get()); }
