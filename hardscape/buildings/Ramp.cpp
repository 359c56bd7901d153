/*
 * Builds a wedge from three sizes and a second height, and works out its slope, area and volume
 * for the property rows. Size holds width, front height and length, while Height2 stands apart
 * from it, so property edits, saving and scaling each have to handle it separately. Property edits
 * and scaling change these fields and call MarkChanged; Rebuild makes the mesh from them. A scale
 * record keeps the starting Height2, which must be put back before each scaling step.
 */
#include "hardscape/buildings/Ramp.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/RampPropDlg.h"
#include "hardscape/buildings/ScaleRamp.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRampTitleType = 0, kRampGroupType = 1, kRampStaticType = 2;
constexpr int kRampLengthUnits = 1;
constexpr int kRampAreaKind = 9, kRampVolumeKind = 10;
constexpr int kRampTypeName = 7080;
std::wstring RampWords(int id) { return StringTable::Text(uint32_t(id)); }
// Both heights share this row; its 1 and 3600 match the limits to which Scale clamps them.
Prop RampHeightRow(int id, float value, int label)
{
    return Prop::MakeFloat(id, kRampLengthUnits, value, 0, 1, 3600, RampWords(label), 1, 600, 1, 0);
}
} // namespace

// Captures the second height when scaling starts, since Size, the ramp's GetScale, has no room for
// it. A null ramp gives 0.
ScaleRamp::ScaleRamp(Ramp* ramp) : ScaleObj(ramp), height2(ramp ? ramp->Height2 : 0.0f) {}

PropList& Ramp::DefaultProps()
{
    static PropList table;
    return table;
}

void Ramp::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table with rows has been set up already, so repeated calls change nothing and keep edited
    // defaults.
    if (!table.empty())
        return;
    table.Set(Prop(kTitleRow, LoadStringWithArg(6438, kRampTypeName), kRampTitleType, {}, {}, {}, 0, 0));
    AppendBaseDefaults(table);
    table.Set(RampHeightRow(kHeight1Row, 1, 6710));
    table.Set(RampHeightRow(kHeight2Row, 48, 6711));
    // Registered last, when the table has all its rows.
    RegisterDefaultProps(kClassId, table);
}

Ramp::Ramp(const ObjectHandle& handle) : GeomObj(handle)
{
    SetStateBits(StateMaterialList, false);
    MaterialSlot.classId = kClassId;
}

std::unique_ptr<PropDlg> Ramp::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RampPropDlg>(selection);
}

std::wstring Ramp::Describe(int& nameId) const
{
    nameId = kRampTypeName;
    return GetDetailText();
}

namespace {
// The slope of the top; a ramp of no length (only a file without "Size" gives one) has none.
float RampSlope(const Ramp& r)
{
    // The absolute difference makes a ramp falling to the back read the same as one rising to it.
    // With a length of 0 the division gives infinity, or NaN when the heights are equal too, and
    // both are turned into 0.
    const float t = std::fabs(r.Height2 - r.Size.y) / r.Size.z;
    return std::isfinite(t) ? t : 0.0f;
}
} // namespace

std::wstring Ramp::AngleText() const
{
    // The factor turns radians into degrees: a rise of 12 over 12 is a slope of 1, which shows as
    // 45°.
    const double degrees = std::atan(RampSlope(*this)) * 57.295776;
    std::wstring text = std::to_wstring(RoundHalfAway(degrees));
    text += wchar_t(176);
    return text;
}

std::wstring Ramp::GradeText() const
{
    const double grade = double(RampSlope(*this)) * 100.0;
    // Beyond what an int shows, the grade of a near-vertical ramp is simply very steep.
    const double shown = std::min(grade, 2147483647.0);
    return std::to_wstring(RoundHalfAway(shown)) + L"%";
}

// The two trapezoid sides together come to h1 * l + h2 * l, and top and bottom each count with the
// plan size w * l. For w = 10, h1 = 1, l = 96 and h2 = 48 this gives 480 + 10 + 1920 + 96 + 4608 =
// 7114.
float Ramp::Area() const
{
    const float w = Size.x, h1 = Size.y, l = Size.z, h2 = Height2;
    return w * h2 + w * h1 + 2 * w * l + h1 * l + h2 * l;
}

// A block up to the lower height plus half a block for the wedge above it, so it does not matter
// which end is higher. For w = 10, h1 = 1, l = 96 and h2 = 48 this is (96 + 2256) * 10 = 23520.
float Ramp::Volume() const
{
    const float w = Size.x, h1 = Size.y, l = Size.z, h2 = Height2;
    return (std::min(h1, h2) * l + std::fabs(h1 - h2) * l / 2) * w;
}

void Ramp::GetProps(PropList& props) const
{
    // The title is added to an empty list only, so several ramps filling one list get a single
    // title.
    if (props.empty())
        props.Set(Prop(kTitleRow, LoadStringWithArg(6445, kRampTypeName), kRampTitleType, {}, {}, {}, 0, 0));
    GetBaseProps(props);
    props.Set(Prop::MakeFloat(kWidthRow, kRampLengthUnits, Size.x, 0, 1, 36000, RampWords(6425), 1, 1200, 1, 0));
    props.Set(Prop::MakeFloat(kLengthRow, kRampLengthUnits, Size.z, 0, 1, 36000, RampWords(6310), 1, 1200, 1, 0));
    props.Set(RampHeightRow(kHeight1Row, Size.y, 6710));
    props.Set(RampHeightRow(kHeight2Row, Height2, 6711));
    props.Set(Prop(kInfoGroupRow, RampWords(1928), kRampGroupType, L"0", ClassName(), {}, 0, 0));
    props.Set(Prop(kAngleRow, AngleText(), kRampStaticType, RampWords(6244), {}, {}, 0, 0));
    props.Set(Prop(kGradeRow, GradeText(), kRampStaticType, RampWords(6300), {}, {}, 0, 0));
    props.Set(Prop(kAreaRow, FormatValue(kRampAreaKind, Area(), 1), kRampStaticType, RampWords(6248), {}, {}, 0, 0));
    props.Set(Prop(kVolumeRow, FormatValue(kRampVolumeKind, Volume(), 1), kRampStaticType, RampWords(6697), {}, {}, 0, 0));
}

// The four size rows share one path through a pointer to their field. Any other row goes to
// GeomObj and returns before the MarkChanged below.
void Ramp::SetProperty(int id, const std::wstring& text)
{
    float* field = nullptr;
    switch (id) {
    case kWidthRow: field = &Size.x; break;
    case kLengthRow: field = &Size.z; break;
    case kHeight1Row: field = &Size.y; break;
    case kHeight2Row: field = &Height2; break;
    default: GeomObj::SetProperty(id, text); return;
    }
    *field = GeomNumber(text, *field);
    MarkChanged(1);
}

void Ramp::GetProperty(int id, std::wstring& text) const
{
    switch (id) {
    case kWidthRow: text = GeomDecimalText(Size.x); break;
    case kLengthRow: text = GeomDecimalText(Size.z); break;
    case kHeight1Row: text = GeomDecimalText(Size.y); break;
    case kHeight2Row: text = GeomDecimalText(Height2); break;
    default: GeomObj::GetProperty(id, text); break;
    }
}

void Ramp::Save(PersistStream& stream)
{
    stream.WriteValue(L"Size", GeomTripleText(Size));
    stream.WriteValue(L"Height2", FloatToText(Height2, 0));
    GeomObj::Save(stream);
}

void Ramp::Load(PersistStream& stream)
{
    // Cleared first, so a stream without "Size" leaves zeros here instead of the constructor's
    // values.
    Size = {0, 0, 0};
    std::wstring text;
    if (stream.ReadValue(L"Size", text))
        GeomReadTriple(text, Size);
    // A missing "Height2" gives 0, whereas 48 is handed to GeomNumber along with a text that is
    // present.
    Height2 = stream.ReadValue(L"Height2", text) ? GeomNumber(text, 48.0f) : 0.0f;
    GeomObj::Load(stream);
}

void Ramp::Rebuild()
{
    Part* part = NewMeshPart(L"Box");
    if (!part)
        return;
    // The footprint is centred on the local origin, with the bottom at y = 0. A to D are the
    // bottom corners and E to H lie above A, B, C and D in that order: E and H at the front
    // height, F and G at Height2.
    const float a = Size.x / 2, b = Size.z / 2, h1 = Size.y, h2 = Height2;
    const Vec3 A{-a, 0, -b}, B{-a, 0, b}, C{a, 0, b}, D{a, 0, -b};
    const Vec3 E{-a, h1, -b}, F{-a, h2, b}, G{a, h2, b}, H{a, h1, -b};
    Mesh mesh(true);
    // The corners of each face run so that the cross product of its first two edges points out of
    // the solid; a new or changed face has to keep that order.
    mesh.AddQuadMapped(E, H, D, A, kTextureScale);
    mesh.AddQuadMapped(G, F, B, C, kTextureScale);
    mesh.AddQuadMapped(F, E, A, B, kTextureScale);
    mesh.AddQuadMapped(H, G, C, D, kTextureScale);
    mesh.AddQuadMapped(F, G, H, E, kTextureScale);
    mesh.AddQuadMapped(A, D, C, B, kTextureScale);
    Material material(MaterialSlot, 0, -1);
    std::vector<ModelMesh*> meshes;
    mesh.Finish(meshes, material, true, false);
    part->AddMeshes(meshes);
    // Placing comes after the meshes are attached to the part.
    PlaceOnGround();
}

// Scales evenly by 1 + k.x; the other two parts of the change are not used. Size is worked out
// from the starting size b, but Height2 from its present value, so the caller must reset Height2
// first. Each size is clamped by itself, so proportions shift at a limit: a width of 30000 at
// factor 1.5 stops at 36000, while a height of 48 still grows to 72.
void Ramp::Scale(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, const Vec3& b, const Vec3& k)
{
    const float f = 1 + k.x;
    Mat4 s = kIdentityMatrix;
    if (f != 1)
        Mat4Scale(s, f, f, f);
    PlaceAboutPivot(s, pivot, start);
    Size = {GeomClampSize(f * b.x, 1, 36000), GeomClampSize(f * b.y, 1, 3600), GeomClampSize(f * b.z, 1, 36000)};
    Height2 = GeomClampSize(f * Height2, 1, 3600);
    MarkChanged(1);
}

std::unique_ptr<ScaleObj> Ramp::NewScaleRecord() { return std::make_unique<ScaleRamp>(this); }

void Ramp::ApplyScaleRecord(ScaleObj& record)
{
    if (auto* own = dynamic_cast<ScaleRamp*>(&record))
        Height2 = own->height2;
    Scale(record.savedTransform, record.centre, record.ownPivot, record.startScale, record.scaleChange);
}

void Ramp::RestoreScaleRecord(ScaleObj& record)
{
    if (auto* own = dynamic_cast<ScaleRamp*>(&record))
        Height2 = own->height2;
    // A change of zero makes the factor 1, so the matrix stays the identity and Size returns to
    // the recorded start, subject to the same clamping.
    Scale(record.savedTransform, record.centre, record.ownPivot, record.startScale, Vec3{0, 0, 0});
}
