#include "zezav/ZezavRetWall.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/TextureDisplayName.h"
#include "zezav/ZezavRetWallPropDlg.h"
#include "zezav/ZezavWallModel.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr int kRwTitle = 0, kRwGroup = 1, kRwToggle = 11, kRwCurveType = 23;

std::wstring RwWords(int id) { return StringTable::Text(uint32_t(id)); }

float RwNumber(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    return end == text.c_str() || !std::isfinite(v) ? 0.0f : float(v);
}

void RwConfigure(ObjectMaterial& m, int base, const wchar_t* folders, const wchar_t* picture, int classId)
{
    m.baseId = base;
    m.classId = classId;
    m.folderList = folders;
    m.label = RwWords(6321);
    m.browserTitle = RwWords(5332);
    m.SetFromText(picture);
    m.UpdateUVTransform();
}

} // namespace

PropList& ZezavRetWall::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavRetWall::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(12, FormatWithText(RwWords(6438), RwWords(6473)), kRwTitle, {}, {}, {}, 0, 0));
    ZezavObject::InitDefaultProps();
    for (const Prop& row : ZezavObject::DefaultProps())
        if (row.type != kRwTitle)
            table.Set(row);
    table.Set(Prop(31, RwWords(6282), kRwGroup, L"0", kClassName, {}, 0, 0));
    table.Set(Prop::MakeChoice(kUseCapRow, 1, RwWords(6417), L"0"));
    ObjectMaterial::AddMaterialRow(kCapBase, kCapPicture, kCapFolders, RwWords(6321), RwWords(5332), table,
                                   kClassId, 2);
    table.Set(Prop(13, RwWords(6552), kRwGroup, L"1", kClassName, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kMaterialBase, kPicture, kFolders, RwWords(6321), RwWords(5332), table,
                                   kClassId, 2);
    table.Set(Prop(23, RwWords(6229), kRwGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(kWidthRow, 0, kDefaultWallWidth, 0, 1, 60, RwWords(6422), 1, 24));
    table.Set(Prop(kEditRow, RwWords(6286), kRwToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(kCurveTypeRow, L"1", kRwCurveType, RwWords(6121), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(kHeightRow, 0, 30, 0, kMinHeight, kMaxWallHeight, RwWords(6303), 1, 200));
    RegisterDefaultProps(kClassId, table);
}

ZezavRetWall::ZezavRetWall(const ObjectHandle& handle) : ZezavEdging(handle)
{
    m_model.Reset(TheDesignHost().CreateModel(L"photoretwall"));
    Width = kDefaultWallWidth;
    Persp = kDefaultWallPersp;
    RwConfigure(Material, kMaterialBase, kFolders, kPicture, kClassId);
    RwConfigure(CapMaterial, kCapBase, kCapFolders, kCapPicture, kClassId);
    ConfigureOutline(kMaxWallHeight);
}

void ZezavRetWall::SetupRetWall(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    InitDefaultProps();
    const PropList& defaults = DefaultProps();
    m_shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    Material.ApplyProps(defaults);
    CapMaterial.ApplyProps(defaults);
    UseCap = defaults.Find(kUseCapRow) && std::wcstol(defaults.ValueOf(kUseCapRow).c_str(), nullptr, 10) > 0;
    Width = defaults.Find(kWidthRow) ? RwNumber(defaults.ValueOf(kWidthRow)) : 0.0f;
    const float height = defaults.Find(kHeightRow) ? RwNumber(defaults.ValueOf(kHeightRow)) : 0.0f;
    m_shape.SetPointData(kHeightChannel, height, true, false);
    Persp = kDefaultWallPersp;
    if (Scene* scene = TheDesignHost().OpenDesign())
        SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
    MarkChanged(1);
}

std::unique_ptr<PropDlg> ZezavRetWall::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<ZezavRetWallPropDlg>(selection);
}

void ZezavRetWall::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(12, FormatWithText(RwWords(6445), RwWords(6473)), kRwTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(31, RwWords(6282), kRwGroup, L"0", ClassName(), {}, 0, 0));
    props.Set(Prop::MakeChoice(kUseCapRow, UseCap ? 1 : 0, RwWords(6417)));
    CapMaterial.GetProps(props);
    props.Set(Prop(13, RwWords(6552), kRwGroup, L"1", ClassName(), {}, 0, 0));
    Material.GetProps(props);
    ListOutlineRows(props, kMaxWallHeight, 200);
}

void ZezavRetWall::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (CapMaterial.SetProp(id, value, undo) || Material.SetProp(id, value, undo)) {
        MarkChanged(1);
        return;
    }
    if (id == kUseCapRow) {
        UseCap = std::wcstol(value.c_str(), nullptr, 10) > 0;
        MarkChanged(1);
        return;
    }
    SetOutlineProperty(id, value, undo);
}

void ZezavRetWall::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (CapMaterial.GetProp(id, value, undo) || Material.GetProp(id, value, undo))
        return;
    if (id == kUseCapRow) {
        value = std::to_wstring(UseCap ? 1 : 0);
        return;
    }
    GetOutlineProperty(id, value, undo);
}

void ZezavRetWall::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    Material.Save(stream);
    CapMaterial.Save(stream);
    stream.WriteInt(L"UseCap", UseCap ? 1 : 0);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"Persp", Persp);
    m_shape.Save(stream);
    stream.WriteUnsigned(L"RenderPriority", m_renderPriority);
}

void ZezavRetWall::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"Version");
    Material.Load(stream);
    CapMaterial.Load(stream);
    int32_t cap = 0;
    UseCap = stream.ReadInt(L"UseCap", cap) && cap > 0;
    LoadOutlineKeys(stream, kDefaultWallWidth, kDefaultWallPersp, kMaxWallHeight);
}

void ZezavRetWall::Rebuild()
{
    ZezavWallInputs in;
    in.width = Width;
    in.persp = Persp;
    in.maxHeight = kMaxWallHeight;
    in.body = &Material;
    in.cap = &CapMaterial;
    in.retWall = true;
    in.useCap = UseCap;
    m_bounds = BuildZezavWallModel(m_shape, GetModel(), IsClosed(), in);
}

std::wstring ZezavRetWall::GetDescription(int& nameId) const
{
    nameId = 6473;
    return GetTextureDisplayName(Material.texture);
}

void ZezavRetWall::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6066, 6100, GetTextureDisplayName(Material.texture), 1.0f, 0, 0);
    if (UseCap)
        TheDesignHost().AddMaterialListRow(6066, 9247, GetTextureDisplayName(CapMaterial.texture), 1.0f, 0, 0);
}
