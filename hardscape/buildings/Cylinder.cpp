/*
 * Turns a height, two radii and a side count into a round solid, and exposes them as property
 * rows, stored values and sizes to scale. SetProperty and Scale change the fields and mark the
 * object as changed; Rebuild makes the mesh from the fields and then places it on the ground.
 * Sides is kept as it was entered or loaded, and MeshSides limits it only when the mesh is built.
 */
#include "hardscape/buildings/Cylinder.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/CylinderPropDlg.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kCylTitleType = 0, kCylGroupType = 1, kCylStaticType = 2, kCylCheckType = 12;
constexpr int kCylLengthUnits = 1, kCylPlainUnits = 0;
constexpr int kCylAreaKind = 9, kCylVolumeKind = 10;
constexpr int kCylTypeName = 7081;
constexpr float kCirclePi = 3.1415927f;
std::wstring CylWords(int id) { return StringTable::Text(uint32_t(id)); }
Prop CylCheck(int id, bool on, const std::wstring& label) { return Prop(id, on ? L"1" : L"0", kCylCheckType, label, {}, L"0", 0, 0); }
} // namespace

PropList& Cylinder::DefaultProps()
{
    static PropList table;
    return table;
}

void Cylinder::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    // The creation options come right after the title: they tell the drawing tool how to read
    // its two clicks, and only the class defaults have them.
    table.Set(Prop(kTitleRow, LoadStringWithArg(6438, kCylTypeName), kCylTitleType, {}, {}, {}, 0, 0));
    table.Set(Prop(kCreationGroupRow, CylWords(6271), kCylGroupType, L"1", kClassName, {}, 0, 0));
    // The two modes start as one on and one off; CylinderPropDlg::OnControl keeps them exclusive
    // afterwards.
    table.Set(CylCheck(kCenterModeRow, true, CylWords(6583)));
    table.Set(CylCheck(kTwoCornerRow, false, CylWords(6594)));
    AppendBaseDefaults(table);
    RegisterDefaultProps(kClassId, table);
}

Cylinder::Cylinder(const ObjectHandle& handle) : GeomObj(handle)
{
    SetStateBits(StateMaterialList, false);
    // Rebuild makes its material from this slot, so the slot carries the class id from the start.
    MaterialSlot.classId = kClassId;
}

std::unique_ptr<PropDlg> Cylinder::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<CylinderPropDlg>(selection);
}

std::wstring Cylinder::Describe(int& nameId) const
{
    nameId = kCylTypeName;
    return GetDetailText();
}

// A stored count of 100 is meshed as 60 and 0 as 3, while 4 stays 4 although the panel's row
// starts at 5.
int Cylinder::MeshSides() const { return std::clamp(Sides, kMinSides, kMaxSides); }

// Here s is the slant length of the side, and each radius adds its disc plus its share of the
// side. With the initial sizes 48, 24 and 0, s is about 53.67 and the area about 5856. Equal radii
// make s equal to h, which gives the plain cylinder.
float Cylinder::Area() const
{
    const float h = Height, r1 = Radius1, r2 = Radius2;
    const float s = std::sqrt((r1 - r2) * (r1 - r2) + h * h);
    return kCirclePi * (r2 * (r2 + s) + r1 * (r1 + s));
}

// The truncated cone formula covers all three shapes: equal radii reduce it to pi r² h, and a zero
// radius to a third of that. The initial sizes give about 28953.
float Cylinder::Volume() const
{
    const float h = Height, r1 = Radius1, r2 = Radius2;
    return kCirclePi * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
}

void Cylinder::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(kTitleRow, LoadStringWithArg(6445, kCylTypeName), kCylTitleType, {}, {}, {}, 0, 0));
    GetBaseProps(props);
    props.Set(Prop::MakeFloat(kHeightRow, kCylLengthUnits, Height, 0, 1, 3600, CylWords(6303), 1, 600, 1, 0));
    props.Set(Prop::MakeFloat(kRadius1Row, kCylLengthUnits, Radius1, 0, 1, 1200, CylWords(6712), 1, 240, 1, 0));
    props.Set(Prop::MakeFloat(kRadius2Row, kCylLengthUnits, Radius2, 0, 0, 1200, CylWords(6713), 0, 240, 1, 0));
    props.Set(Prop::MakeFloat(kSidesRow, kCylPlainUnits, float(Sides), 0, 5, 60, CylWords(6718), 5, 60, 1, 0));
    props.Set(CylCheck(kSmoothRow, Smooth, CylWords(6719)));
    props.Set(Prop(kInfoGroupRow, CylWords(1928), kCylGroupType, L"0", ClassName(), {}, 0, 0));
    // Area and volume are worked out at each listing and assume true circles, so a solid of 5
    // sides shows the same figures as one of 60.
    props.Set(Prop(kAreaRow, FormatValue(kCylAreaKind, Area(), 1), kCylStaticType, CylWords(6248), {}, {}, 0, 0));
    props.Set(Prop(kVolumeRow, FormatValue(kCylVolumeKind, Volume(), 1), kCylStaticType, CylWords(6697), {}, {}, 0, 0));
}

// The size rows pass their current value to GeomNumber as the fallback for text that is no number,
// whereas such text gives 0 sides and turns Smooth off. Rows of other ids go to the base class and
// return before MarkChanged here.
void Cylinder::SetProperty(int id, const std::wstring& text)
{
    switch (id) {
    case kHeightRow: Height = GeomNumber(text, Height); break;
    case kRadius1Row: Radius1 = GeomNumber(text, Radius1); break;
    case kRadius2Row: Radius2 = GeomNumber(text, Radius2); break;
    case kSidesRow: {
        const long v = std::wcstol(text.c_str(), nullptr, 10);
        // Where long is wider than int, the clamp keeps the cast within range.
        Sides = int(std::clamp(v, -2147483647L, 2147483647L));
        break;
    }
    case kSmoothRow: Smooth = std::wcstol(text.c_str(), nullptr, 10) > 0; break;
    default: GeomObj::SetProperty(id, text); return;
    }
    MarkChanged(1);
}

void Cylinder::GetProperty(int id, std::wstring& text) const
{
    switch (id) {
    case kHeightRow: text = GeomDecimalText(Height); break;
    case kRadius1Row: text = GeomDecimalText(Radius1); break;
    case kRadius2Row: text = GeomDecimalText(Radius2); break;
    case kSidesRow: text = std::to_wstring(Sides); break;
    case kSmoothRow: text = Smooth ? L"1" : L"0"; break;
    default: GeomObj::GetProperty(id, text); break;
    }
}

void Cylinder::Save(PersistStream& stream)
{
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    stream.WriteValue(L"Radius1", FloatToText(Radius1, 0));
    stream.WriteValue(L"Radius2", FloatToText(Radius2, 0));
    // The stored count is written, not the one from MeshSides, so a count outside the mesh limits
    // survives saving and loading.
    stream.WriteValue(L"Sides", std::to_wstring(Sides));
    stream.WriteValue(L"Smooth", Smooth ? L"1" : L"0");
    GeomObj::Save(stream);
}

void Cylinder::Load(PersistStream& stream)
{
    std::wstring text;
    // A missing number reads 0; one that is no number keeps the default.
    auto number = [&](const wchar_t* key, float& field) {
        if (stream.ReadValue(key, text))
            field = GeomNumber(text, field);
        else
            field = 0.0f;
    };
    number(L"Height", Height);
    number(L"Radius1", Radius1);
    number(L"Radius2", Radius2);
    // A missing count and one that is no number both end as 0, which MeshSides raises to 3.
    Sides = 0;
    if (stream.ReadValue(L"Sides", text)) {
        const long v = std::wcstol(text.c_str(), nullptr, 10);
        Sides = int(std::clamp(v, -2147483647L, 2147483647L));
    }
    // A missing value loads as faceted, although a new object starts smooth.
    Smooth = stream.ReadValue(L"Smooth", text) && std::wcstol(text.c_str(), nullptr, 10) > 0;
    GeomObj::Load(stream);
}

void Cylinder::Rebuild()
{
    Part* part = NewMeshPart(L"Cylinder");
    if (!part)
        return;
    Mesh mesh(true);
    // The ring is sized by the side count: a count from a file is held to what the panel offers.
    mesh.AddCylinder(Height, Radius1, Radius2, true, kTextureScale, MeshSides(), Smooth, nullptr);
    Material material(MaterialSlot, 0, -1);
    std::vector<ModelMesh*> meshes;
    mesh.Finish(meshes, material, true, false);
    part->AddMeshes(meshes);
    PlaceOnGround();
}

// Scales uniformly by 1 + k.x; the other components of k are not used. The values in b follow the
// order of GetScale: first radius, height, second radius. Since the sizes come from these start
// values and not from the current fields, repeated calls do not add up. With k.x = 0.5, sizes of
// 24, 48 and 0 become 36, 72 and 0. A size that meets its limit stops there while the others go
// on, so the proportions can change.
void Cylinder::Scale(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, const Vec3& b, const Vec3& k)
{
    const float f = 1 + k.x;
    Mat4 s = kIdentityMatrix;
    if (f != 1)
        Mat4Scale(s, f, f, f);
    PlaceAboutPivot(s, pivot, start);
    Radius1 = GeomClampSize(f * b.x, 1, 1200);
    Height = GeomClampSize(f * b.y, 1, 3600);
    Radius2 = GeomClampSize(f * b.z, 0, 1200);
    MarkChanged(1);
}
