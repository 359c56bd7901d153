/*
 * Raises a drawn outline into a solid with an optional taper, caps and smoothing. The outline
 * holds the shape in plan, so rotating or transforming the object changes the outline and marks
 * the object as changed. Rebuild then samples the outline, centres a copy of the points on their
 * box, meshes it and derives the object's position from that centre. The property and stream
 * methods treat the outline's rows and values apart from the solid's own fields.
 */
#include "hardscape/buildings/Extrusion.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/ExtrusionPropDlg.h"
#include "hardscape/buildings/ProfileOutline.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kGroupType = 1, kStaticType = 2;
constexpr int kLengthUnits = 1, kPlainUnits = 0;
std::wstring Words(int id) { return StringTable::Text(uint32_t(id)); }
// The default table and the live listing share this row and the taper row, so their limits cannot
// drift apart.
Prop HeightRow(float v) { return Prop::MakeFloat(Extrusion::kHeightRow, kLengthUnits, v, 0, 1, 1200, Words(6303), 1, 600, 1, 0); }
Prop TaperRow(float v) { return Prop::MakeFloat(Extrusion::kTaperRow, kPlainUnits, v, 0, 0, 100, L"Taper", 0, 100, 1, 0); }
} // namespace

PropList& Extrusion::DefaultProps()
{
    static PropList table;
    return table;
}

void Extrusion::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The table gets no closed row: whether the outline is closed is a matter of the drawn object,
    // and GetProps adds that row.
    AppendDefaultsHead(table, kClassName);
    table.Set(HeightRow(12));
    table.Set(TaperRow(0));
    table.Set(ProfileOutline::CheckRow(kSmoothRow, true, Words(6719)));
    table.Set(ProfileOutline::CheckRow(kCapsRow, true, Words(6721)));
    AddOutlineRows(table, kEditPointsRow, kShapeOptionsRow, kCurveTypeRow, nullptr);
    RegisterDefaultProps(kClassId, table);
}

Extrusion::Extrusion(const ObjectHandle& handle) : ProfileSolid(handle) { MaterialSlot.classId = kClassId; }


// The table is filled first, since it may still be empty when the first extrusion is drawn. The
// fields and the outline are set before the common initialisation runs. The zero position passed
// there does not decide the place: Rebuild takes Pos from the outline as soon as it has points.
void Extrusion::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    InitDefaultProps();
    const PropList& table = DefaultProps();
    Height = ProfileOutline::TableNumber(table, kHeightRow);
    Taper = ProfileOutline::TableNumber(table, kTaperRow);
    AddCaps = ProfileOutline::TableFlag(table, kCapsRow);
    Smooth = ProfileOutline::TableFlag(table, kSmoothRow);
    SetOutlinePoints(points, types, closed);
    InitFromDefaults(*this, {0, 0, 0}, table);
}

std::unique_ptr<PropDlg> Extrusion::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<ExtrusionPropDlg>(selection);
}

void Extrusion::GetProps(PropList& props) const
{
    GetPropsHead(props);
    props.Set(HeightRow(Height));
    props.Set(TaperRow(Taper));
    props.Set(ProfileOutline::CheckRow(kSmoothRow, Smooth, Words(6719)));
    props.Set(ProfileOutline::CheckRow(kCapsRow, AddCaps, Words(6721)));
    props.Set(ProfileOutline::CheckRow(kClosedRow, IsClosed(), Words(6265)));
    AddOutlineRows(props, kEditPointsRow, kShapeOptionsRow, kCurveTypeRow, &Outline);
    props.Set(Prop(kInfoGroupRow, Words(1928), kGroupType, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop(kTrianglesRow, std::to_wstring(CountTriangles()), kStaticType, Words(6720), {}, {}, 0, 0));
}

void Extrusion::SetProperty(int id, const std::wstring& text, const PropUndoData* undo)
{
    // The closed and curve type rows belong to the outline and are the ones that use the undo
    // data. The object is marked as changed only if SetOutlineRow reports a change.
    if (id == kClosedRow || id == kCurveTypeRow) {
        if (SetOutlineRow(id, kClosedRow, kCurveTypeRow, text, undo))
            MarkChanged(1);
        return;
    }
    switch (id) {
    case kHeightRow: Height = ProfileOutline::FiniteNumber(text, Height); break;
    // Taper is a percentage, and Rebuild divides it by 100: 25 reaches the mesher as 0.25 and 100
    // as a full taper of 1.
    case kTaperRow: Taper = std::clamp(ProfileOutline::FiniteNumber(text, Taper), 0.0f, 100.0f); break;
    case kCapsRow: AddCaps = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    case kSmoothRow: Smooth = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    // These two rows carry no value to store, so their text is ignored, but the object is still
    // marked as changed.
    case kEditPointsRow:
    case kShapeOptionsRow: break;
    default: GeomObj::SetProperty(id, text); return;
    }
    MarkChanged(1);
}

void Extrusion::GetProperty(int id, std::wstring& text, PropUndoData* undo) const
{
    // The outline answers for its own rows first; the switch sees only what it did not handle.
    if (GetOutlineRow(id, kClosedRow, kCurveTypeRow, text, undo))
        return;
    switch (id) {
    case kHeightRow: text = GeomDecimalText(Height); break;
    case kTaperRow: text = GeomDecimalText(Taper); break;
    case kCapsRow: text = AddCaps ? L"1" : L"0"; break;
    case kSmoothRow: text = Smooth ? L"1" : L"0"; break;
    default: GeomObj::GetProperty(id, text); break;
    }
}

void Extrusion::Save(PersistStream& stream)
{
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    stream.WriteValue(L"Taper", FloatToText(Taper, 0));
    stream.WriteValue(L"AddCaps", AddCaps ? L"1" : L"0");
    stream.WriteValue(L"Smooth", Smooth ? L"1" : L"0");
    Outline.Save(stream);
    GeomObj::Save(stream);
}

// A missing value keeps what the field already holds, unlike in Cylinder, where it reads as 0.
void Extrusion::Load(PersistStream& stream)
{
    std::wstring text;
    // What is no number keeps the default; a taper beyond a full one would turn the top inside
    // out.
    if (stream.ReadValue(L"Height", text))
        Height = ProfileOutline::FiniteNumber(text, Height);
    if (stream.ReadValue(L"Taper", text))
        Taper = std::clamp(ProfileOutline::FiniteNumber(text, Taper), 0.0f, 100.0f);
    if (stream.ReadValue(L"AddCaps", text))
        AddCaps = std::wcstol(text.c_str(), nullptr, 10) > 0;
    if (stream.ReadValue(L"Smooth", text))
        Smooth = std::wcstol(text.c_str(), nullptr, 10) > 0;
    Outline.Load(stream);
    // Set after the outline has loaded, so the flag is on whatever the loading left there.
    Outline.mergeHoles = true;
    GeomObj::Load(stream);
}

void Extrusion::Rebuild()
{
    // Any turn is already in the outline's points, so a heading left here would turn the solid a
    // second time.
    Angles = {0, 0, 0};
    Outline.Rebuild(1, 0.0f);
    Part* part = NewMeshPart(kClassName);
    // The sampled points are read only after Outline.Rebuild has refreshed them. The mesh works on
    // a copy, because the reversing and centring below must not alter the outline itself.
    const std::vector<Vec3>& sampled = Outline.poly.points;
    const std::vector<PolyVertexInfo>& records = Outline.poly.records;
    // A stored outline without curves is empty and open: nothing is built.
    std::vector<Vec3> points = Outline.curves.empty() ? std::vector<Vec3>{} : sampled;
    const size_t n = points.size();
    std::vector<uint8_t> skip(n, 0);
    // A record whose source is -1 sets the skip flag of its segment. If there are fewer records
    // than points, the remaining flags stay 0.
    for (size_t i = 0; i < n && i < records.size(); ++i)
        skip[i] = records[i].source == -1 ? 1 : 0;
    Vec3 c{0, 0, 0};
    if (n > 1) {
        Vec3 normal{0, 0, 0};
        PolygonNormal(normal, points.data(), int(n));
        // The mesher is given points whose normal points up. Written as a negation, the test also
        // reverses an outline whose normal has a y of zero or NaN.
        if (!(normal.y > 0)) {
            // Reversed, the flag of segment i belongs to the segment that now ends where it began.
            std::reverse(points.begin(), points.end());
            std::reverse(skip.begin(), skip.end());
            // For points A B C D the flags 0 1 2 3 stand for AB, BC, CD and DA. Reversed to D C B
            // A, the segments are DC, CB, BA and AD, which need 2 1 0 3; reversing gives 3 2 1 0,
            // and moving the first flag to the end gives the right order.
            std::rotate(skip.begin(), skip.begin() + 1, skip.end());
        }
        Box3 box = kEmptyBox3;
        for (const Vec3& p : points)
            Box3Extend(box, p);
        // The centre is that of the bounding box, not the average of the points. An outline from x
        // = 10 to x = 30 gives c.x = 20 and local points from -10 to 10, which Pos carries back to
        // their place.
        c = {(box.minX + box.maxX) / 2, 0, (box.minZ + box.maxZ) / 2};
        for (Vec3& p : points)
            p = {p.x - c.x, 0, p.z - c.z};
        if (part) {
            Mesh mesh(true);
            Material material(MaterialSlot, 0, -1);
            const bool closed = IsClosed();
            // An open outline gets no caps even when AddCaps is on, as it encloses no area to
            // cover.
            mesh.AddExtrusion(points, closed, Height, Taper / 100.0f, AddCaps && closed, kTextureScale,
                              Smooth ? kSmoothingAngle : 0.0f, &skip);
            std::vector<ModelMesh*> meshes;
            mesh.Finish(meshes, material, true, false);
            part->AddMeshes(meshes);
        }
    } else if (n == 1) {
        c = {points[0].x, 0, points[0].z};
    }
    // With no points the old position stays. Otherwise it is updated even if no part could be made
    // or a single point left nothing to mesh.
    if (n > 0)
        Pos = c;
    PlaceOnGround();
    // The plan marks and the outline pick work at the solid's base height.
    SampleAtBase();
}

// The total heading, start plus angle, is applied to the outline with the saved matrix; Angles is
// left alone because Rebuild resets it.
void Extrusion::Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& /*start*/, float startHeading, float angle)
{
    ProfileOutline::Rotate(Outline, saved, pivot, startHeading + angle);
    MarkChanged(1);
}

void Extrusion::TransformShape(const Mat4& matrix)
{
    Outline.Transform(matrix);
    MarkChanged(1);
}
