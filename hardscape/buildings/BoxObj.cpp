#include "hardscape/buildings/BoxObj.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/BoxPropDlg.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>

namespace {
constexpr int kBoxTitleType = 0, kBoxGroupType = 1, kBoxStaticType = 2;
constexpr int kBoxLengthUnits = 1;
constexpr int kBoxAreaKind = 9, kBoxVolumeKind = 10;
constexpr int kBoxTypeName = 7079;
std::wstring BoxWords(int id) { return StringTable::Text(uint32_t(id)); }
} // namespace

PropList& BoxObj::DefaultProps()
{
    static PropList table;
    return table;
}

void BoxObj::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(kTitleRow, LoadStringWithArg(6438, kBoxTypeName), kBoxTitleType, {}, {}, {}, 0, 0));
    AppendBaseDefaults(table);
    RegisterDefaultProps(kClassId, table);
}

BoxObj::BoxObj(const ObjectHandle& handle) : GeomObj(handle)
{
    SetStateBits(StateMaterialList, false);
    MaterialSlot.classId = kClassId;
}

std::unique_ptr<PropDlg> BoxObj::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<BoxPropDlg>(selection);
}

std::wstring BoxObj::Describe(int& nameId) const
{
    nameId = kBoxTypeName;
    return GetDetailText();
}

float BoxObj::Area() const
{
    const float w = Size.x, h = Size.y, l = Size.z;
    return 2 * (w * h + w * l + h * l);
}

float BoxObj::Volume() const { return Size.x * Size.y * Size.z; }

void BoxObj::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(kTitleRow, LoadStringWithArg(6445, kBoxTypeName), kBoxTitleType, {}, {}, {}, 0, 0));
    GetBaseProps(props);
    props.Set(Prop::MakeFloat(kWidthRow, kBoxLengthUnits, Size.x, 0, kMinSize, kMaxSize, BoxWords(6425), 1, 1200, 1, 0));
    props.Set(Prop::MakeFloat(kLengthRow, kBoxLengthUnits, Size.z, 0, kMinSize, kMaxSize, BoxWords(6310), 1, 1200, 1, 0));
    props.Set(Prop::MakeFloat(kHeightRow, kBoxLengthUnits, Size.y, 0, kMinSize, kMaxSize, BoxWords(6303), 1, 1200, 1, 0));
    props.Set(Prop(kInfoGroupRow, BoxWords(1928), kBoxGroupType, L"0", ClassName(), {}, 0, 0));
    props.Set(Prop(kAreaRow, FormatValue(kBoxAreaKind, Area(), 1), kBoxStaticType, BoxWords(6248), {}, {}, 0, 0));
    props.Set(Prop(kVolumeRow, FormatValue(kBoxVolumeKind, Volume(), 1), kBoxStaticType, BoxWords(6697), {}, {}, 0, 0));
}

void BoxObj::SetProperty(int id, const std::wstring& text)
{
    float* field = nullptr;
    switch (id) {
    case kWidthRow: field = &Size.x; break;
    case kLengthRow: field = &Size.z; break;
    case kHeightRow: field = &Size.y; break;
    default: GeomObj::SetProperty(id, text); return;
    }
    // Stored as typed; the rebuild holds the size to its range.
    *field = GeomNumber(text, *field);
    MarkChanged(1);
}

void BoxObj::GetProperty(int id, std::wstring& text) const
{
    switch (id) {
    case kWidthRow: text = GeomDecimalText(Size.x); break;
    case kLengthRow: text = GeomDecimalText(Size.z); break;
    case kHeightRow: text = GeomDecimalText(Size.y); break;
    default: GeomObj::GetProperty(id, text); break;
    }
}

void BoxObj::Save(PersistStream& stream)
{
    stream.WriteValue(L"Size", GeomTripleText(Size));
    GeomObj::Save(stream);
}

void BoxObj::Load(PersistStream& stream)
{
    Size = {0, 0, 0};
    std::wstring text;
    if (stream.ReadValue(L"Size", text))
        GeomReadTriple(text, Size);
    GeomObj::Load(stream);
}

void BoxObj::Rebuild()
{
    Size = {GeomClampSize(Size.x, kMinSize, kMaxSize), GeomClampSize(Size.y, kMinSize, kMaxSize),
            GeomClampSize(Size.z, kMinSize, kMaxSize)};
    Part* part = NewMeshPart(L"Box");
    if (!part)
        return;
    Mesh mesh(true);
    const float a = Size.x / 2, l = Size.z / 2;
    mesh.AddBox(Box3{-a, 0, -l, a, Size.y, l}, kIdentityMatrix, kTextureScale, true, 0.0f);
    Material material(MaterialSlot, 0, -1);
    std::vector<ModelMesh*> meshes;
    mesh.Finish(meshes, material, true, false);
    part->AddMeshes(meshes);
    PlaceOnGround();
}

void BoxObj::Scale(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, const Vec3& b, const Vec3& k)
{
    const Vec3 f{1 + k.x, 1 + k.y, 1 + k.z};
    Mat4 s = kIdentityMatrix;
    if (!(f.x == 1 && f.y == 1 && f.z == 1))
        Mat4Scale(s, f.x, f.y, f.z);
    PlaceAboutPivot(s, pivot, start);
    Size = {GeomClampSize(b.x * f.x, kMinSize, kMaxSize), GeomClampSize(b.y * f.y, kMinSize, kMaxSize),
            GeomClampSize(b.z * f.z, kMinSize, kMaxSize)};
    MarkChanged(1);
}
