/*
 * Sweeps a plan outline, the profile, along a second outline, the path, and keeps the result as a
 * textured model. Setters and point edits change only the outlines, the material and a few plain
 * values, then call MarkChanged; Rebuild derives the mesh, the bounds and the ground elevation
 * from those inputs. The profile owns the placement: Rebuild copies its transform to the path, so
 * it has to be worked out first. Elevation stays out of the mesh and goes into the root part's
 * matrix. The path points carry a height and a scale in percent as extra data, and the scale
 * resizes the profile along the sweep.
 */
#include "hardscape/buildings/Loft.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/LoftPropDlg.h"
#include "hardscape/buildings/ProfileOutline.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/ShapePointRect.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kTitleType = 0, kGroupType = 1, kStaticType = 2, kToggleType = 11, kCheckType = 12,
              kCurveTypeType = 23, kShapeOptionsType = 25;
constexpr int kLengthUnits = 1, kPlainUnits = 0;
constexpr int kTypeName = 9550;
constexpr float kTextureScale = 0.027777778f;
constexpr float kMatrixTolerance = 1e-5f;
constexpr const wchar_t* kFolders =
    L"#material,data\\pool\\tile,data\\region\\,data\\retwall\\,data\\rock\\,data\\deck_fence\\,"
    L"data\\deck_fence\\board\\,data\\building\\wall,data\\building\\wall2\\,data\\washes\\,data\\hatch\\";
std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }
Prop Group(int id, int textId, const std::wstring& params, const std::wstring& extra)
{
    return Prop(id, Words(textId), kGroupType, params, extra, {}, 0, 0);
}
Prop Check(int id, bool on, int labelId) { return ProfileOutline::CheckRow(id, on, Words(labelId)); }
Prop ElevationRow(float v)
{
    return Prop::MakeFloat(Loft::kElevationRow, kLengthUnits, v, 0, -Loft::kMaxElevation, Loft::kMaxElevation,
                           Words(6289), 0, 360, 1, 0);
}
bool FirstClosed(const Shape& shape) { return ProfileOutline::IsClosed(shape); }
// Tells which way an outline winds from the sign of its normal's y. Fewer than two points count as
// up, so callers leave such an outline unreversed; a normal with y of exactly 0 counts as not up.
bool PointsUp(const std::vector<Vec3>& points)
{
    if (points.size() < 2)
        return true;
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y > 0;
}
Box3 BoundsOf(const std::vector<Vec3>& points)
{
    Box3 box = kEmptyBox3;
    for (const Vec3& p : points)
        Box3Extend(box, p);
    return box;
}
// A plan point (x, z) as a point of the upright profile about the centre: (x - c.x, z - c.z, 0).
Vec3 Upright(const Vec3& p, const Vec3& c) { return {p.x - c.x, p.z - c.z, 0.0f}; }
std::wstring DecimalText(float v)
{
    // 64 characters hold the longest result: the largest float has 39 digits before the point, and
    // with a minus sign, the point and six decimals that makes 47, plus the terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}
// An empty rectangle on either side is left out of the union, so its placeholder corners cannot
// stretch the result.
void Grow(Rect2& rect, const Rect2& other)
{
    if (Rect2IsEmpty(other))
        return;
    if (Rect2IsEmpty(rect))
        rect = other;
    else
        Rect2Union(rect, other);
}
Mat4 Lift(float elevation)
{
    Mat4 m = kIdentityMatrix;
    if (elevation != 0)
        Mat4Translate(m, 0, elevation, 0);
    return m;
}
} // namespace

// One table for the whole class, created on the first call and shared by every loft.
PropList& Loft::DefaultProps()
{
    static PropList table;
    return table;
}

void Loft::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means an earlier call did the work, so calling this again is cheap and keeps
    // the rows as they are.
    if (!table.empty())
        return;
    table.Set(Prop(kTitleRow, LoadStringWithArg(6438, kTypeName), kTitleType, {}, {}, {}, 0, 0));
    // The base class table has to be filled before the loop below copies from it.
    Object::InitDefaultProps();
    bool first = true;
    for (const Prop& row : Object::DefaultProps()) {
        // The first base row is passed over because this class has already set its own title row
        // above; the other base rows are taken as they are.
        if (!first)
            table.Set(row);
        first = false;
    }
    table.Set(Group(kMaterialGroupRow, 6227, L"1", kClassName));
    ObjectMaterial::AddMaterialRow(kMaterialRow, kDefaultTexture, kFolders, Words(6321), Words(5336), table, kClassId, 2);
    table.Set(Group(kOptionsGroupRow, 6229, L"1", kClassName));
    table.Set(ElevationRow(0));
    table.Set(Check(kCapsRow, true, 6721));
    table.Set(Prop(kEditPointsRow, Words(6286), kToggleType, {}, {}, {}, 0, 0));
    table.Set(Prop(kShapeOptionsRow, {}, kShapeOptionsType, {}, {}, {}, 0, 0));
    table.Set(Prop(kCurveTypeRow, L"1", kCurveTypeType, Words(6121), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

Loft::Loft(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateMaterialList, false);
    SetStateBits(0x800000, true);
    Profile.mergeHoles = true;
    // These channel limits match the -600 to 600 range that GetProps gives the path height row;
    // change them together.
    Path.heightChannel = kHeightChannel;
    Path.minHeight = -600.0f;
    Path.maxHeight = 600.0f;
    // A point put into a span takes the scale between its neighbours'.
    Path.insertModes[kScaleChannel] = 1;
    Material.baseId = kMaterialRow;
    Material.classId = kClassId;
    Material.folderList = kFolders;
    Material.label = Words(6321);
    Material.browserTitle = Words(5336);
    Material.materialKind = 2;
    Material.RowFlags = 3;
    Material.SetFromText(kDefaultTexture);
    Material.UpdateUVTransform();
    // Rebuild swaps the root part inside this model and leaves the model itself in place.
    ModelRef.Reset(reinterpret_cast<Resource*>(TheDesignHost().CreateModel(L"Loft")));
}

Loft::~Loft() { ModelRef.Reset(); }

::Model* Loft::GetModel() const { return reinterpret_cast<::Model*>(ModelRef.Get()); }

void Loft::GetModels(std::vector<::Model*>& models) const
{
    if (::Model* model = GetModel())
        models.push_back(model);
}

int Loft::CountTriangles() const
{
    ::Model* model = GetModel();
    // Counts what the last Rebuild left in the model, so a change not yet rebuilt does not show in
    // the number. No model or no root gives 0.
    return model && model->Root() ? model->Root()->CountTriangles() : 0;
}

// The sweep encloses a volume only if the profile is closed and the path either runs round to its
// start or has its ends capped. A closed profile on an open path without caps is an open tube and
// gives false. The second operand of a clip is accepted in any state.
bool Loft::IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const
{
    if (operation == SolidBooleanOp::Clip && secondOperand)
        return true;
    return FirstClosed(Profile) && (FirstClosed(Path) || AddCaps);
}

Shape* Loft::GetShape() const { return EditMode == 2 ? &Path : &Profile; }

// Slot 1 is the path and every other slot falls to the profile, so callers that must reject
// foreign ids have to compare the slot themselves, as IsSubObjectSelected does.
Shape* Loft::ShapeOf(int id) const { return SubObjectId::Slot(id) == 1 ? &Path : &Profile; }

// ---- Creation ----

void Loft::CreateDefaultPath()
{
    // The bounds below come from the polygon, which must first be brought up to date with the
    // curves. If it has no points, the path is left untouched.
    Profile.Rebuild(1, 0.0f);
    const Box3 box = BoundsOf(Profile.poly.points);
    if (Box3IsEmpty(box))
        return;
    const Vec3 c{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
    // The path starts at the profile's centre and runs along +z for three times the longer plan
    // side: a 10 by 4 profile gets a path of 30.
    const float length = 3 * std::max(box.maxX - box.minX, box.maxZ - box.minZ);
    Path.SetFromPoints(kIdentityMatrix, {c, {c.x, c.y, c.z + length}}, {CurvePoint::Line, CurvePoint::Line}, false);
    // The scale is in percent, so 100 becomes factor 1 in PathScales.
    for (Curve* curve : Path.curves)
        for (CurvePoint& p : curve->points)
            p.data[kScaleChannel] = 100.0f;
}

void Loft::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    InitDefaultProps();
    const PropList& table = DefaultProps();
    Material.ApplyProps(table);
    Elevation = ProfileOutline::FiniteNumber(table.ValueOf(kElevationRow), 0.0f);
    AddCaps = std::wcstol(table.ValueOf(kCapsRow).c_str(), nullptr, 10) > 0;
    Profile.SetFromPoints(kIdentityMatrix, points, types, closed);
    Profile.mergeHoles = true;
    // The default path takes its start and length from the profile, so the profile's points must
    // be in place by now.
    CreateDefaultPath();
    MarkChanged(1);
}

void Loft::SetShape(const Shape& shape, const PropList* defaults)
{
    // Measured before CopyFrom overwrites the old outline, because its centre is where the new one
    // has to go.
    const Box3 before = BoundsOf(Profile.poly.points);
    Profile.CopyFrom(shape, 0);
    Profile.mergeHoles = true;
    if (!Path.curves.empty() && !Box3IsEmpty(before)) {
        // The new profile takes the old one's place.
        Profile.BakeTransform();
        // The new polygon is rebuilt after baking, so the two centres compared below are in the
        // same frame.
        Profile.Rebuild(1, 0.0f);
        const Box3 after = BoundsOf(Profile.poly.points);
        if (!Box3IsEmpty(after)) {
            // Distance from the new centre to the old one: with the old centre at x = 50 and the
            // new one at 20, dx is 30. Only x and z are matched; the height stays as the new shape
            // brought it.
            const float dx = (before.minX + before.maxX) / 2 - (after.minX + after.maxX) / 2;
            const float dz = (before.minZ + before.maxZ) / 2 - (after.minZ + after.maxZ) / 2;
            if (dx != 0 || dz != 0)
                Mat4Translate(Profile.transform, dx, 0, dz);
        }
    } else if (Path.curves.empty()) {
        // Reached only without a path. If there is a path but the old profile had no points,
        // neither branch runs: there is no old centre to match, and the path is kept.
        CreateDefaultPath();
    }
    // Comes after the shift above, which was written into the transform, so that the shift is
    // baked as well.
    Profile.BakeTransform();
    if (defaults)
        Material.ApplyProps(*defaults);
    MarkChanged(1);
}

// ---- Properties ----

std::unique_ptr<PropDlg> Loft::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<LoftPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring Loft::Describe(int& nameId) const
{
    nameId = kTypeName;
    return GetDetailText();
}

void Loft::GetProps(PropList& props) const
{
    const bool editPoints = TheDesignHost().EditPointsMode();
    // Only an empty list gets a title; a list that already holds rows keeps its own beginning.
    if (props.empty())
        props.Set(Prop(kTitleRow, LoadStringWithArg(6445, kTypeName), kTitleType, {}, {}, {}, 0, 0));
    props.Set(Group(kMaterialGroupRow, 6227, L"1", ClassName()));
    Material.GetProps(props);
    props.Set(Group(kOptionsGroupRow, 6229, L"1", ClassName()));
    props.Set(ElevationRow(Elevation));
    props.Set(Check(kClosedRow, FirstClosed(Profile), 6265));
    props.Set(Check(kCapsRow, AddCaps, 6721));
    props.Set(Prop(kEditPointsRow, Words(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(kShapeOptionsRow, {}, kShapeOptionsType, {}, {}, {}, 0, 0));
    std::wstring type;
    ProfileOutline::GetCurveType(Profile, type, nullptr);
    props.Set(Prop(kCurveTypeRow, type, kCurveTypeType, Words(6121), L"1", {}, 0, 0));
    props.Set(Group(kPathGroupRow, 9552, L"0", ClassName()));
    props.Set(Check(kPathClosedRow, FirstClosed(Path), 6265));
    props.Set(Prop(kPathEditPointsRow, Words(6286), kToggleType, {}, {}, {}, 0, 0));
    std::wstring pathType;
    ProfileOutline::GetCurveType(Path, pathType, nullptr);
    props.Set(Prop(kPathCurveTypeRow, pathType, kCurveTypeType, Words(6121), {}, {}, 0, 0));
    // While the path's points are being edited, height and scale show the value for the selected
    // points; otherwise for the whole path. SetProperty and GetProperty use the same condition, so
    // a shown value and an edit cover the same points.
    const bool selectedOnly = editPoints && EditMode == 2;
    props.Set(Prop::MakeFloat(kPathHeightRow, kLengthUnits, Path.GetCommonPointData(kHeightChannel, selectedOnly), 0,
                              -600, 600, Words(6303), -240, 240, 1, 0));
    props.Set(Prop::MakeFloat(kPathScaleRow, kPlainUnits, Path.GetCommonPointData(kScaleChannel, selectedOnly), 0, 1,
                              500, Words(6588), 1, 500, 1, 0));
    props.Set(Group(kInfoGroupRow, 1928, L"1", ClassName()));
    props.Set(Prop(kTrianglesRow, std::to_wstring(CountTriangles()), kStaticType, Words(6720), {}, {}, 0, 0));
}

// The material sees the id first, and the switch handles only ids it did not take. Cases that
// change nothing return early, so that MarkChanged at the end is reached only by rows that were
// handled.
void Loft::SetProperty(int id, const std::wstring& text, const PropUndoData* undo)
{
    if (Material.SetProp(id, text, undo)) {
        // The meshes already in the model get the new texture at once, instead of keeping the old
        // one until the next rebuild.
        if (::Model* model = GetModel(); model && model->Root()) {
            std::vector<ModelMesh*> meshes;
            model->Root()->CollectMeshes(meshes, true, 0);
            for (ModelMesh* mesh : meshes)
                if (mesh)
                    mesh->material.SetTexture(Material, -1);
        }
        MarkChanged(1);
        return;
    }
    const bool editPoints = TheDesignHost().EditPointsMode() && EditMode == 2;
    switch (id) {
    case kElevationRow:
        // The current elevation is the fallback for text that is no usable number; a value beyond
        // the limits is moved to the nearer limit.
        Elevation = std::clamp(ProfileOutline::FiniteNumber(text, Elevation), -kMaxElevation, kMaxElevation);
        break;
    case kCapsRow: AddCaps = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    case kClosedRow: {
        // The flag is saved and put back, so opening or closing the outline cannot change how
        // holes are treated.
        const bool merge = Profile.mergeHoles;
        ProfileOutline::SetClosed(Profile, text, undo);
        Profile.mergeHoles = merge;
        break;
    }
    case kCurveTypeRow:
        if (!ProfileOutline::SetCurveType(Profile, text, undo))
            return;
        break;
    case kPathClosedRow: {
        const long v = std::wcstol(text.c_str(), nullptr, 10);
        // Holes need a closed outer curve, so they are removed before the first curve is opened.
        // Text that is no number reads as 0 and therefore also opens the path.
        if (v < 1)
            Path.RemoveHoles();
        if (!Path.curves.empty() && Path.curves[0])
            Path.curves[0]->SetClosed(v > 0, false);
        break;
    }
    case kPathCurveTypeRow:
        if (!ProfileOutline::SetCurveType(Path, text, undo))
            return;
        break;
    case kPathHeightRow:
    case kPathScaleRow: {
        const int channel = id == kPathHeightRow ? kHeightChannel : kScaleChannel;
        std::wstring before;
        std::vector<float> values;
        Path.GetDataProperty(channel, editPoints, before, values);
        std::vector<float> restored;
        // The undo bytes are used only if they divide into whole floats: 12 bytes give three
        // values, while 10 bytes are ignored and the text alone is applied.
        const bool withRecords = undo && !undo->empty() && !undo->front().empty() &&
                                 undo->front().size() % sizeof(float) == 0;
        if (withRecords) {
            restored.resize(undo->front().size() / sizeof(float));
            std::copy(undo->front().begin(), undo->front().end(), reinterpret_cast<uint8_t*>(restored.data()));
        }
        // The channel is copied before and after the edit. If both copies are equal, the method
        // returns without marking the object changed, which spares a needless rebuild.
        std::vector<float> old;
        for (const Curve* c : Path.curves)
            for (const CurvePoint& p : c->points)
                old.push_back(p.data[channel]);
        Path.SetDataProperty(channel, text, withRecords ? &restored : nullptr, editPoints);
        std::vector<float> now;
        for (const Curve* c : Path.curves)
            for (const CurvePoint& p : c->points)
                now.push_back(p.data[channel]);
        if (now == old)
            return;
        break;
    }
    default: return;
    }
    MarkChanged(1);
}

void Loft::GetProperty(int id, std::wstring& text, PropUndoData* undo) const
{
    if (Material.GetProp(id, text, undo))
        return;
    const bool editPoints = TheDesignHost().EditPointsMode() && EditMode == 2;
    switch (id) {
    case kElevationRow: text = DecimalText(Elevation); break;
    case kCapsRow: text = AddCaps ? L"1" : L"0"; break;
    case kClosedRow: ProfileOutline::GetClosed(Profile, text, undo); break;
    case kCurveTypeRow: ProfileOutline::GetCurveType(Profile, text, undo); break;
    case kPathClosedRow: text = FirstClosed(Path) ? L"1" : L"0"; break;
    case kPathCurveTypeRow: ProfileOutline::GetCurveType(Path, text, undo); break;
    case kPathHeightRow:
    case kPathScaleRow: {
        std::vector<float> values;
        Path.GetDataProperty(id == kPathHeightRow ? kHeightChannel : kScaleChannel, editPoints, text, values);
        // Stores the raw float bytes in the first undo entry, the layout SetProperty reads back.
        // An entry already there is overwritten.
        if (undo && !values.empty()) {
            if (undo->empty())
                undo->resize(1);
            const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
            undo->front().assign(bytes, bytes + values.size() * sizeof(float));
        }
        break;
    }
    // An id that belongs to no row here leaves the text as the caller passed it.
    default: break;
    }
}

// ---- Keys ----

void Loft::Save(PersistStream& stream)
{
    // Load reads the parts in this same order; keep the two in step.
    Object::Save(stream);
    Material.Save(stream);
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteValue(L"AddCaps", AddCaps ? L"1" : L"0");
    Profile.Save(stream);
    Path.Save(stream);
}

void Loft::Load(PersistStream& stream)
{
    Object::Load(stream);
    Material.Load(stream);
    std::wstring text;
    // A missing elevation key gives 0, whatever the object held before. A missing caps key, by
    // contrast, leaves AddCaps at its current value.
    Elevation = 0;
    if (stream.ReadValue(L"Elevation", text))
        Elevation = std::clamp(ProfileOutline::FiniteNumber(text, 0.0f), -kMaxElevation, kMaxElevation);
    if (stream.ReadValue(L"AddCaps", text))
        AddCaps = std::wcstol(text.c_str(), nullptr, 10) > 0;
    Profile.Load(stream);
    Profile.mergeHoles = true;
    Path.Load(stream);
    // A height or scale that is no number keeps the point's default: on the base, at full size.
    for (Curve* curve : Path.curves)
        for (CurvePoint& p : curve->points) {
            if (!std::isfinite(p.data[kHeightChannel]))
                p.data[kHeightChannel] = 0.0f;
            if (!std::isfinite(p.data[kScaleChannel]))
                p.data[kScaleChannel] = 100.0f;
        }
    MarkChanged(1);
}

// ---- Mesh ----

std::vector<float> Loft::PathScales(const Curve& curve, const std::vector<PolyVertexInfo>& records)
{
    // Gives one scale factor for each sampled vertex, blended between the control points at both
    // ends of its span. A vertex a quarter of the way from a point at 100 to one at 200 gets 100 +
    // 100 * 0.25 = 125, which is factor 1.25.
    const int n = int(curve.points.size());
    std::vector<float> scales;
    scales.reserve(records.size());
    for (const PolyVertexInfo& r : records) {
        float p = 100.0f;
        if (n > 0 && r.source >= 0) {
            const int i = std::min(SubObjectId::Point(r.source), n - 1);
            // The last point of a closed curve blends towards point 0; on an open curve it has no
            // successor and blends with itself, which gives its own scale.
            const int next = i + 1 < n ? i + 1 : (curve.closed ? 0 : i);
            const float s1 = curve.points[size_t(i)].data[kScaleChannel];
            const float s2 = curve.points[size_t(next)].data[kScaleChannel];
            const float t = std::isfinite(r.t) ? std::clamp(r.t, 0.0f, 1.0f) : 0.0f;
            p = s1 + (s2 - s1) * t;
        }
        // Never set (0), or no number: the profile's own size.
        if (!(p >= 1.0f))
            p = 100.0f;
        // The percentage is held between 1 and 500, so the factors run from 0.01 to 5.
        scales.push_back(std::min(std::max(p, 1.0f), 500.0f) / 100.0f);
    }
    return scales;
}

// Works in a fixed order: the profile gives the centre, the centre gives the path its base height,
// the sampled path carries each profile curve into the mesh, and the bounds are read from the
// finished model. With no profile curves the model gets an empty part and the outlines alone can
// fill the bounds.
void Loft::Rebuild()
{
    ::Model* model = GetModel();
    // SetTransform writes only the profile's matrix; this copy makes the path follow. A matrix set
    // on the path alone is lost here.
    Path.transform = Profile.transform;
    Profile.Rebuild(IsAbsoluteElevation() ? 5 : 3, 0.0f);
    const bool profileEmpty = Profile.curves.empty();
    const Box3 profileBox = BoundsOf(Profile.poly.points);
    const Vec3 c = Box3IsEmpty(profileBox) ? Vec3{0, 0, 0}
                                           : Vec3{(profileBox.minX + profileBox.maxX) / 2,
                                                  (profileBox.minY + profileBox.maxY) / 2,
                                                  (profileBox.minZ + profileBox.maxZ) / 2};
    const bool profileClosed = FirstClosed(Profile);
    std::vector<Vec3> cap = profileEmpty ? std::vector<Vec3>{} : Profile.poly.points;
    // The outer outline must wind upwards, the same sense the loop below gives curve 0, so that
    // caps and sides agree.
    if (profileClosed && cap.size() > 1 && !PointsUp(cap))
        std::reverse(cap.begin(), cap.end());
    // Moves the outline to its centre and stands it upright: with the centre at (10, 5) in x and
    // z, the point (12, 7) becomes (2, 2, 0).
    for (Vec3& p : cap)
        p = Upright(p, c);

    Path.Rebuild(0, c.y + Elevation);
    const bool pathClosed = FirstClosed(Path);
    std::vector<Vec3> pathPoints;
    std::vector<PolyVertexInfo> pathRecords;
    std::vector<uint8_t> pathFlags;
    std::vector<float> scales;
    if (!Path.curves.empty() && Path.curves[0]) {
        // Done before the copy is taken, so the stored path is turned too and its point order
        // stays the one used for the mesh.
        if (pathClosed)
            Path.curves[0]->SetOrientation(1);
        Curve copy = *Path.curves[0];
        // PathScales reads the point index back from each sampled vertex's source id, so the ids
        // must number the points of this very copy. Slot 1 marks them as path points.
        for (size_t i = 0; i < copy.points.size(); ++i)
            copy.points[i].id = SubObjectId::Make(int(i), 0, 1);
        Mat4 m = Path.transform;
        // The root part's matrix adds the elevation at the end, so it is taken off here; left in,
        // it would count twice.
        if (Elevation != 0)
            Mat4Translate(m, 0, -Elevation, 0);
        copy.Transform(m);
        copy.Sample(pathPoints, true, &pathRecords);
        pathFlags = GetCornerFlags(pathRecords);
        scales = PathScales(copy, pathRecords);
    }
    // A closed path has no ends to cap, and an open profile has no area to fill, so the setting
    // counts only for a closed profile on an open path.
    const bool caps = AddCaps && profileClosed && !pathClosed;
    // An open path without caps lets the inside be seen through its ends, so the surface needs
    // both sides.
    const bool twoSided = !caps && !pathClosed;

    Part* part = nullptr;
    if (model) {
        // The new root takes over the old matrix, so the comparison near the end can tell whether
        // the elevation really changed.
        const Mat4 kept = model->Root() ? model->Root()->local : kIdentityMatrix;
        auto* root = new Part(L"", model);
        root->local = kept;
        model->SetRoot(root);
        part = new Part(L"Loft", model);
        root->AddChild(part);
        model->MarkChanged();
    }
    Mesh mesh(true);
    for (size_t i = 0; i < Profile.curves.size() && !profileEmpty; ++i) {
        Curve copy = *Profile.curves[i];
        copy.Transform(Profile.transform);
        std::vector<Vec3> points;
        std::vector<PolyVertexInfo> records;
        copy.Sample(points, false, &records);
        std::vector<uint8_t> flags = GetCornerFlags(records);
        // Keeps one corner flag for each point, since the two lists are reversed together and read
        // by the same index; added entries are 0.
        flags.resize(points.size(), 0);
        // The outer curve must wind upwards and holes downwards, so that the walls of a hole face
        // into the hole. Curve 0 is reversed if it points down, later curves if they point up.
        // Open profiles keep their drawn direction.
        if (profileClosed && (i == 0) != PointsUp(points)) {
            std::reverse(points.begin(), points.end());
            std::reverse(flags.begin(), flags.end());
        }
        for (Vec3& p : points)
            p = Upright(p, c);
        // The cap outline holds the holes already: the ends are closed once, with the outer curve.
        mesh.AddLoft(cap, points, flags, copy.closed, pathPoints, pathFlags, pathClosed, scales, caps && i == 0,
                     kTextureScale, twoSided);
        // On a closed path only the outer curve is swept.
        if (pathClosed)
            break;
    }
    if (part) {
        const ::Material material(Material, 0, -1);
        std::vector<ModelMesh*> meshes;
        mesh.Finish(meshes, material, true, false);
        part->AddMeshes(meshes);
        model->MarkChanged();
    }
    if (model && model->Root()) {
        const Mat4 lift = Lift(Elevation);
        // The matrix is replaced only if it differs by more than the tolerance, so rounding alone
        // does not mark the model changed.
        if (!Mat4NearlyEqual(model->Root()->local, lift, kMatrixTolerance)) {
            model->Root()->local = lift;
            model->MarkChanged();
        }
    }
    Bounds = model && model->Root() ? model->GetBounds() : kEmptyBox3;
    // The elevation at which the model's lowest point lies at 0: at elevation 10 with a lowest
    // point of 4 it is 6. It must be taken before the outlines are added to Bounds below, or their
    // heights would shift it.
    GroundElevation = Box3IsEmpty(Bounds) ? Elevation : Elevation - Bounds.minY;
    for (const Shape* shape : {&Profile, &Path}) {
        if (shape->curves.empty())
            continue;
        const Box3 box = BoundsOf(shape->poly.points);
        if (!Box3IsEmpty(box)) {
            Box3Extend(Bounds, Box3Min(box));
            Box3Extend(Bounds, Box3Max(box));
        }
    }
}

// ---- Placement ----

Vec3 Loft::GetBasePosition() const
{
    // The plan centre comes from the bounds, but the height is the elevation itself and not the
    // middle or bottom of the box.
    if (Box3IsEmpty(Bounds))
        return {0, Elevation, 0};
    return {(Bounds.minX + Bounds.maxX) / 2, Elevation, (Bounds.minZ + Bounds.maxZ) / 2};
}

void Loft::SetPlacement(const Mat4& base, const Mat4& transform)
{
    Mat4 m = base;
    Mat4Multiply(m, transform);
    SetTransform(m);
}

void Loft::SetTransform(const Mat4& matrix)
{
    // Only the profile is placed here; Rebuild hands the matrix on to the path.
    Profile.transform = matrix;
    MarkChanged(1);
}

void Loft::SetElevation(float value)
{
    // std::clamp would let a NaN through, so it is refused first and the old elevation stays.
    if (!std::isfinite(value))
        return;
    Elevation = std::clamp(value, -kMaxElevation, kMaxElevation);
    MarkChanged(1);
}

// Both kinds of move start from the state saved at the beginning, not from the current one, so
// repeated calls during one drag do not add up. Vertically, a start height of 10 and an offset of
// 4 give 14 each time.
void Loft::Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical, bool snap)
{
    for (float v : {start.y, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    if (vertical) {
        Elevation = std::clamp(start.y + offset.y, -kMaxElevation, kMaxElevation);
        // Close to the height where the model rests on 0, the elevation jumps to it. The tolerance
        // comes from the bounds, so empty bounds mean no snapping.
        if (snap && !Box3IsEmpty(Bounds) && std::fabs(Elevation - GroundElevation) < Box3SnapTolerance(Bounds))
            Elevation = GroundElevation;
        MarkChanged(1);
        return;
    }
    Mat4 m = saved;
    if (offset.x != 0 || offset.y != 0 || offset.z != 0)
        Mat4TranslateVec(m, offset);
    SetTransform(m);
}

void Loft::ApplyTransform(const Mat4& matrix)
{
    // Both outlines once each: the path is not the profile even while its points are edited.
    Path.Transform(matrix);
    Profile.Transform(matrix);
    MarkChanged(1);
}

// ---- Point editing ----

bool Loft::IsSubObjectSelected(int id) const
{
    const Shape* shape = ShapeOf(id);
    // ShapeOf sends unknown slots to the profile; without this test an id of another slot could
    // match a profile point with the same number.
    if (SubObjectId::Slot(id) != shape->slot)
        return false;
    // The binary search relies on the selection being kept sorted.
    return std::binary_search(shape->selection.begin(), shape->selection.end(), SubObjectId::PointOnly(id));
}

void Loft::ToggleSubObject(int id, bool on)
{
    Profile.ToggleSelected(id, on);
    Path.ToggleSelected(id, on);
}

std::unique_ptr<ShapeSubObjectInfo> Loft::NewSubObjectInfo(int id) const { return ShapeOf(id)->NewSubObjectInfo(id); }

bool Loft::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    // A refused record leaves the object unmarked, so no rebuild follows from it.
    if (!ShapeOf(record.id)->SetSubObjectInfo(record))
        return false;
    MarkChanged(1);
    return true;
}

void Loft::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                         bool rotateHandles)
{
    ShapeOf(original.id)->MoveSubObject(matrix, original, out, rotateHandles);
    MarkChanged(1);
}

int Loft::InsertPoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    const int start = ShapeOf(edgeId)->InsertPoint(position, edgeId, record);
    if (start != SubObjectId::kNone)
        MarkChanged(1);
    return start;
}

void Loft::UndoInsertPoint(const PointInsertRecord& record)
{
    // An insertion that failed left no id in its record, so there is nothing to take back.
    if (record.id == SubObjectId::kNone)
        return;
    Profile.UndoInsertPoint(record);
    Path.UndoInsertPoint(record);
    MarkChanged(1);
}

void Loft::DeletePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    DeletePointsOfTwoShapes(Profile, Path, std::vector<int32_t>(ids.begin(), ids.end()), records);
    MarkChanged(1);
}

void Loft::ReinsertPoints(const std::vector<PointDeleteRecord>& records)
{
    // DeletePoints fills one list for both outlines, so the whole list is offered to each of them.
    Profile.ReinsertPoints(records);
    Path.ReinsertPoints(records);
    MarkChanged(1);
}

Vec3 Loft::GetSubObjectPosition(int id) const
{
    Vec3 out{0, 0, 0};
    ShapeOf(id)->GetSubObjectPosition(out, id);
    return out;
}

Rect2 Loft::GetSubObjectViewRect(const RenderContext& view, int id) const
{
    return ShapePointScreenRect(*ShapeOf(id), view, id);
}

// ---- Drawing and picking ----

void Loft::Draw()
{
    if (::Model* model = GetModel())
        model->Draw(this);
    const RenderContext* context = RenderContext::Current();
    if (!context || !IsMarkedInPlan(int(context->purpose)))
        return;
    const Shape* active = GetShape();
    ProfileOutline::DrawPlan(*this, *active);
    // The active outline is drawn above. The path joins the profile only outside point editing,
    // and is not drawn twice when it is itself the active one.
    if (active == &Profile && !ShapeViewState::Current().editPoints)
        Path.poly.DrawPlanEdges(1, 0xFFFFFFFFu, 0.0f);
}

void Loft::DrawShadow()
{
    if (::Model* model = GetModel())
        model->DrawShadow(this);
}

void Loft::DrawPlanShadow(PlanShadows& shadows)
{
    if (::Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

Rect2 Loft::GetViewRect() const
{
    Rect2 rect = kEmptyRect2;
    const RenderContext* context = RenderContext::Current();
    // Outside drawing there is no current context, so the view kept in the shape state serves
    // instead. If that is missing as well, the rectangle comes from the two outlines alone.
    if (!context)
        context = ShapeViewState::Current().view;
    ::Model* model = GetModel();
    if (context && model && model->Root())
        rect = model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
    Grow(rect, OutlineViewRect(Profile.poly));
    Grow(rect, OutlineViewRect(Path.poly));
    return rect;
}

void Loft::RayPick(PickQuery& query)
{
    // The profile's outline is tested as well as the model, so a loft whose model has no root can
    // still be picked by its profile.
    ProfileOutline::Pick(Profile, query, this);
    if (::Model* model = GetModel(); model && model->Root())
        model->Pick(query, this, 0);
}
