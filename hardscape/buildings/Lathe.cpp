/*
 * Keeps a lathe's settings and turns its drawn profile into a mesh. A setting can come from the
 * defaults table, a property row or a stream; the number of sides is kept as given and limited
 * only when the mesh is built. Rebuild is where the outline, the axis angle and the settings meet:
 * it orients the sampled curves, sweeps them and derives the axis line that Draw shows for a
 * selected lathe. The edits store their value and call MarkChanged, while the mesh and AxisLine
 * are written in Rebuild.
 */
#include "hardscape/buildings/Lathe.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/buildings/LathePropDlg.h"
#include "hardscape/buildings/ProfileOutline.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kGroupType = 1, kStaticType = 2;
constexpr int kLengthUnits = 1, kPlainUnits = 0, kAngleUnits = 3;
constexpr float kTwoPi = 6.2831855f;
constexpr uint32_t kTerrainPickMask = 0x10000;
std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }
Prop SidesRow(int v) { return Prop::MakeFloat(Lathe::kSidesRow, kPlainUnits, float(v), 0, 2, 60, Words(6718), 2, 60, 1, 0); }
Prop SweepRow(float v) { return Prop::MakeFloat(Lathe::kSweepRow, kAngleUnits, v, 0, 5, 360, L"Sweep angle", 5, 360, 1, 0); }
Prop OffsetRow(float v) { return Prop::MakeFloat(Lathe::kAxisOffsetRow, kLengthUnits, v, 0, 1, 600, L"Axis offset", 1, 600, 1, 0); }
// Reads the leading whole number, so "12.5" gives 12, and text that does not start with a number
// gives the fallback. MeshSides brings the value into a usable range later.
int SidesOf(const std::wstring& text, int fallback)
{
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return fallback;
    // Where long is wider than int, the clamp keeps the cast from wrapping: 3000000000 becomes
    // 2147483647.
    return int(std::clamp(v, -2147483647L, 2147483647L));
}
// Radians into [-pi, pi) in one step: a loop of 2 pi steps never ends for 1e30 or NaN.
float WrapRadians(float r)
{
    if (!std::isfinite(r))
        return 0.0f;
    // remainder leaves at most half a turn either way: 7 becomes about 0.717 and 4 about -2.283.
    // The two tests after it move a result at the excluded upper end to the lower one.
    float w = std::remainder(r, kTwoPi);
    if (w >= kTwoPi / 2)
        w -= kTwoPi;
    if (w < -kTwoPi / 2)
        w += kTwoPi;
    return w;
}
// Tells which way a plan loop winds by the sign of its normal's y. Fewer than two points have no
// winding and count as up.
bool PointsUp(const std::vector<Vec3>& points)
{
    if (points.size() < 2)
        return true;
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y > 0;
}
} // namespace

PropList& Lathe::DefaultProps()
{
    static PropList table;
    return table;
}

void Lathe::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so repeated calls, such as the one in InitFromPoints, do not
    // undo changed defaults.
    if (!table.empty())
        return;
    AppendDefaultsHead(table, kClassName);
    table.Set(SidesRow(24));
    table.Set(SweepRow(360));
    table.Set(OffsetRow(12));
    table.Set(ProfileOutline::CheckRow(kSmoothRow, true, Words(6719)));
    table.Set(ProfileOutline::CheckRow(kCapsRow, true, Words(6721)));
    AddOutlineRows(table, kEditPointsRow, kShapeOptionsRow, kCurveTypeRow, nullptr);
    RegisterDefaultProps(kClassId, table);
}

Lathe::Lathe(const ObjectHandle& handle) : ProfileSolid(handle) { MaterialSlot.classId = kClassId; }

// NumSides keeps what was typed or loaded and only the mesh gets the limited count: 100 gives 60,
// and 0 gives 3.
int Lathe::MeshSides() const { return std::clamp(NumSides, kMinSides, kMaxSides); }
// Floats near 360 lie about 0.00003 apart, so this tolerance lets through 360 itself and no
// neighbour. The test in IsBooleanSolid is looser and takes 359.95 as well.
bool Lathe::IsFullTurn() const { return std::fabs(SweepAngle - 360.0f) < 1e-5f; }

bool Lathe::IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const
{
    // As the second operand of a clip a lathe is accepted whatever its profile or sweep. Any other
    // use needs a curve, a sweep within 0.1 degrees of a full turn, and a closed profile or caps.
    if (operation == SolidBooleanOp::Clip && secondOperand)
        return true;
    if (Outline.curves.empty())
        return false;
    return std::fabs(SweepAngle - 360.0f) <= 0.1f && (IsClosed() || AddCaps);
}

void Lathe::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    // The table must be filled before its rows are read. A sides row without a number gives 0
    // here, which MeshSides turns into 3 steps.
    InitDefaultProps();
    const PropList& table = DefaultProps();
    NumSides = SidesOf(table.ValueOf(kSidesRow), 0);
    SweepAngle = ProfileOutline::TableNumber(table, kSweepRow);
    AxisOffset = ProfileOutline::TableNumber(table, kAxisOffsetRow);
    AddCaps = ProfileOutline::TableFlag(table, kCapsRow);
    Smooth = ProfileOutline::TableFlag(table, kSmoothRow);
    SetOutlinePoints(points, types, closed);
    InitFromDefaults(*this, {0, 0, 0}, table);
}

std::unique_ptr<PropDlg> Lathe::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<LathePropDlg>(selection);
}

void Lathe::GetProps(PropList& props) const
{
    GetPropsHead(props);
    props.Set(SidesRow(NumSides));
    props.Set(SweepRow(SweepAngle));
    props.Set(OffsetRow(AxisOffset));
    props.Set(ProfileOutline::CheckRow(kClosedRow, IsClosed(), Words(6265)));
    props.Set(ProfileOutline::CheckRow(kSmoothRow, Smooth, Words(6719)));
    props.Set(ProfileOutline::CheckRow(kCapsRow, AddCaps, Words(6721)));
    AddOutlineRows(props, kEditPointsRow, kShapeOptionsRow, kCurveTypeRow, &Outline);
    props.Set(Prop(kInfoGroupRow, Words(1928), kGroupType, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop(kTrianglesRow, std::to_wstring(CountTriangles()), kStaticType, Words(6720), {}, {}, 0, 0));
}

void Lathe::SetProperty(int id, const std::wstring& text, const PropUndoData* undo)
{
    // The outline handles these two rows, and the lathe is marked as changed only when
    // SetOutlineRow returns true.
    if (id == kClosedRow || id == kCurveTypeRow) {
        if (SetOutlineRow(id, kClosedRow, kCurveTypeRow, text, undo))
            MarkChanged(1);
        return;
    }
    switch (id) {
    case kSidesRow: NumSides = SidesOf(text, NumSides); break;
    // The current value is passed as the fallback, so text that is no number leaves the setting as
    // it was.
    case kSweepRow: SweepAngle = ProfileOutline::FiniteNumber(text, SweepAngle); break;
    case kAxisOffsetRow: AxisOffset = ProfileOutline::FiniteNumber(text, AxisOffset); break;
    case kCapsRow: AddCaps = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    case kSmoothRow: Smooth = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    case kEditPointsRow:
    // Nothing is stored for these two rows, but they still reach MarkChanged below, unlike the
    // rows passed to the base class, which return first.
    case kShapeOptionsRow: break;
    default: GeomObj::SetProperty(id, text); return;
    }
    MarkChanged(1);
}

void Lathe::GetProperty(int id, std::wstring& text, PropUndoData* undo) const
{
    if (GetOutlineRow(id, kClosedRow, kCurveTypeRow, text, undo))
        return;
    switch (id) {
    case kSidesRow: text = std::to_wstring(NumSides); break;
    case kSweepRow: text = GeomDecimalText(SweepAngle); break;
    case kAxisOffsetRow: text = GeomDecimalText(AxisOffset); break;
    case kCapsRow: text = AddCaps ? L"1" : L"0"; break;
    case kSmoothRow: text = Smooth ? L"1" : L"0"; break;
    default: GeomObj::GetProperty(id, text); break;
    }
}

void Lathe::Save(PersistStream& stream)
{
    stream.WriteValue(L"NumSides", std::to_wstring(NumSides));
    stream.WriteValue(L"SweepAngle", FloatToText(SweepAngle, 0));
    stream.WriteValue(L"AxisOffset", FloatToText(AxisOffset, 0));
    stream.WriteValue(L"AxisAngle", FloatToText(AxisAngle, 0));
    stream.WriteValue(L"AddCaps", AddCaps ? L"1" : L"0");
    stream.WriteValue(L"Smooth", Smooth ? L"1" : L"0");
    // The base's own "Mirror" follows later in the section: the first one is the lathe's.
    stream.WriteValue(L"Mirror", LatheMirror ? L"1" : L"0");
    Outline.Save(stream);
    GeomObj::Save(stream);
}

// Each value is optional, and a missing one leaves its field as it stands. The lathe's own values
// are read before those of the outline and the base, in the order Save writes them.
void Lathe::Load(PersistStream& stream)
{
    std::wstring text;
    if (stream.ReadValue(L"NumSides", text))
        NumSides = SidesOf(text, NumSides);
    // What is no number keeps the default.
    if (stream.ReadValue(L"SweepAngle", text))
        SweepAngle = ProfileOutline::FiniteNumber(text, SweepAngle);
    if (stream.ReadValue(L"AxisOffset", text))
        AxisOffset = ProfileOutline::FiniteNumber(text, AxisOffset);
    // A stored angle may be of any size; wrapping gives it the range that Rotate and
    // ApplyTransform also keep.
    if (stream.ReadValue(L"AxisAngle", text))
        AxisAngle = WrapRadians(ProfileOutline::FiniteNumber(text, AxisAngle));
    if (stream.ReadValue(L"AddCaps", text))
        AddCaps = std::wcstol(text.c_str(), nullptr, 10) > 0;
    if (stream.ReadValue(L"Smooth", text))
        Smooth = std::wcstol(text.c_str(), nullptr, 10) > 0;
    if (stream.ReadValue(L"Mirror", text))
        LatheMirror = std::wcstol(text.c_str(), nullptr, 10) > 0;
    Outline.Load(stream);
    Outline.mergeHoles = true;
    GeomObj::Load(stream);
}

// The steps build on each other: refresh the outline, collect and orient its curves, sweep them,
// then take the position and the axis from the result. Without curves nothing is swept and
// AxisLine ends up empty.
void Lathe::Rebuild()
{
    Angles = {0, 0, 0};
    Outline.Rebuild(1, 0.0f);
    Part* part = NewMeshPart(kClassName);
    const bool closed = IsClosed();
    const bool full = IsFullTurn();
    // One list per curve, in the world: the outer one facing up, holes the other way.
    std::vector<std::vector<Vec3>> lists;
    for (size_t i = 0; i < Outline.curves.size(); ++i) {
        // Further curves are listed only for a closed profile with a partial sweep; an open
        // profile or a full turn uses the first curve alone.
        if (i > 0 && (!closed || full))
            break;
        // The copy is transformed, so the stored curve keeps its local coordinates.
        Curve copy = *Outline.curves[i];
        copy.Transform(Outline.transform);
        std::vector<Vec3> points;
        copy.Sample(points, false, nullptr);
        for (Vec3& p : points)
            p.y = 0;
        if (closed && (i == 0) != PointsUp(points))
            std::reverse(points.begin(), points.end());
        lists.push_back(std::move(points));
    }
    std::vector<Vec3> merged = Outline.curves.empty() ? std::vector<Vec3>{} : Outline.poly.points;
    for (Vec3& p : merged)
        p.y = 0;
    bool reverse = false;
    if (closed) {
        reverse = merged.size() > 1 && !PointsUp(merged);
    } else if (!merged.empty()) {
        // An open profile runs towards decreasing distance along the axis.
        const float s = std::sin(AxisAngle), c = std::cos(AxisAngle);
        // The sums measure the distance along the axis. With AxisAngle 0 only z counts: a profile
        // running from z 10 to z 30 is reversed and then runs from 30 to 10.
        reverse = merged.back().x * s + merged.back().z * c > merged.front().x * s + merged.front().z * c;
    }
    if (reverse) {
        std::reverse(merged.begin(), merged.end());
        for (std::vector<Vec3>& list : lists)
            std::reverse(list.begin(), list.end());
    }
    Mesh mesh(true);
    Material material(MaterialSlot, 0, -1);
    AxisLine.clear();
    if (!merged.empty()) {
        // In radians, with the sign choosing the direction of the sweep: 180 degrees become about
        // 3.14, or -3.14 when mirrored.
        const float sweep = SweepAngle * kDegToRad * (LatheMirror ? -1.0f : 1.0f);
        mesh.AddLathe(merged, lists, closed, MeshSides(), sweep, AxisOffset, AxisAngle, AddCaps, kTextureScale,
                      Smooth, &AxisLine);
    }
    if (AxisLine.size() == 2) {
        // Taken before the loop below changes the heights of the ends, so this y comes from the
        // axis as AddLathe gave it.
        Pos = (AxisLine[0] + AxisLine[1]) * 0.5f;
        Scene* scene = TheDesignHost().OpenDesign();
        for (Vec3& end : AxisLine) {
            float y = 0;
            if (scene) {
                PickQuery query;
                // Drops the end onto the terrain with a vertical ray from 7200 down to -7200.
                // Without an open design, a hit or a finite height, the end lies at 0.
                PickQuery::Init(query, {end.x, 7200, end.z}, {end.x, -7200, end.z}, kTerrainPickMask);
                scene->PickRay(query);
                if (query.Hit && std::isfinite(query.HitPoint.y))
                    y = query.HitPoint.y;
            }
            end.y = y;
        }
    }
    if (part) {
        std::vector<ModelMesh*> meshes;
        mesh.Finish(meshes, material, true, false);
        part->AddMeshes(meshes);
    }
    PlaceOnGround();
    SampleAtBase();
}

void Lathe::Draw()
{
    DrawModelAndOutline();
    const RenderContext* context = RenderContext::Current();
    // The size test covers a lathe whose last rebuild gave no axis.
    if (IsSelected() && AxisLine.size() == 2 && context && IsMarkedInPlan(int(context->purpose)))
        DrawClippedPolyline(AxisLine.data(), 2, false, 0, 0xFFFFFFFFu, 0.0f);
}

void Lathe::Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& /*start*/, float startHeading, float angle)
{
    ProfileOutline::Rotate(Outline, saved, pivot, angle);
    // Counted from the heading at the start of the move, not from the current one, so repeated
    // calls do not add up: start 0.5 with angle 0.2 and then 0.3 ends at 0.8.
    AxisAngle = WrapRadians(startHeading + angle);
    MarkChanged(1);
}

void Lathe::ApplyTransform(const Mat4& m)
{
    const Vec3 d{std::sin(AxisAngle), 0, std::cos(AxisAngle)};
    // Only the turning part of the matrix is applied, as a direction must not pick up the
    // translation. AxisAngle 0 points along z and a quarter turn along x.
    const Vec3 turned{d.x * m.m[0] + d.y * m.m[4] + d.z * m.m[8], d.x * m.m[1] + d.y * m.m[5] + d.z * m.m[9],
                      d.x * m.m[2] + d.y * m.m[6] + d.z * m.m[10]};
    AxisAngle = WrapRadians(HeadingAngle(turned) + 1.5707964f);
    Outline.Transform(m);
    // Flips on each call, so a second mirror restores the sign of the sweep.
    LatheMirror = !LatheMirror;
    MarkChanged(1);
}
