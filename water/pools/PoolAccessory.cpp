/*
 * Builds a placed pool model's animated water and exposes its effect and steam as properties 27
 * and 28 on top of the base accessory's. Rebuild empties the water list and the pool-part flag
 * before the base rebuild; HandleEffectPart, reached through the AttachPartObject override, fills
 * them again from the model's meshes. The stored effect is kept, listed and saved as it is, and is
 * brought into range only where water is built.
 */
#include "water/pools/PoolAccessory.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "water/pools/PoolAccessoryPropDlg.h"

#include <algorithm>
#include <cwctype>

namespace {

enum PoolAccessoryRowType { kPoolAccessoryTitle = 0, kPoolAccessoryModel = 6, kPoolAccessoryCheck = 12,
                            kPoolAccessoryList = 13 };

std::wstring PoolAccessoryText(int id) { return StringTable::Text(uint32_t(id)); }

Prop PoolAccessoryModelRow(const std::wstring& path, int second)
{
    return Prop(13, path, kPoolAccessoryModel, PoolAccessoryText(6329), PoolAccessory::kModelFolder,
                PoolAccessoryText(5351), PoolAccessory::kClassId, second);
}

// Compares just the first four letters, ignoring case: "Pool_1" matches, while "poo" is too short
// and "spapool" starts with other letters.
bool PoolAccessoryIsPoolPart(const std::wstring& name)
{
    if (name.size() < 4)
        return false;
    const wchar_t* pool = L"pool";
    for (int i = 0; i < 4; ++i)
        if (wchar_t(std::towlower(wint_t(name[size_t(i)]))) != pool[i])
            return false;
    return true;
}

} // namespace

PropList& PoolAccessory::DefaultProps()
{
    static PropList table;
    return table;
}

void PoolAccessory::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means an earlier call did the work, so neither the rows nor the registration
    // are repeated.
    if (!table.empty())
        return;
    table.Set(Prop(26, FormatWithText(PoolAccessoryText(6438), PoolAccessoryText(kNameId)), kPoolAccessoryTitle, {},
                   {}, {}, 0, 0));
    Accessory::RegisterDefaults();
    for (const Prop& row : Accessory::DefaultProps()) {
        // The base's title rows give way to the single title set above, and row 15 is left out
        // here as it is in ListProperties.
        if (row.type == kPoolAccessoryTitle || row.id == 15)
            continue;
        table.Set(row.id == 13 ? PoolAccessoryModelRow(kDefaultModel, 0) : row);
    }
    RegisterDefaultProps(kClassId, table);
}

PoolAccessory::PoolAccessory(const ObjectHandle& handle) : Accessory(handle) { water.owner = handle; }

PoolAccessory::~PoolAccessory() { water.Clear(); }

int PoolAccessory::WaterEffectInUse() const
{
    return waterEffect >= 0 && waterEffect <= kMaxWaterEffect ? waterEffect : 0;
}

void PoolAccessory::ListProperties(PropList& list) const
{
    if (list.empty())
        list.Set(Prop(26, FormatWithText(PoolAccessoryText(6445), PoolAccessoryText(kNameId)), kPoolAccessoryTitle, {},
                      {}, {}, 0, 0));
    PropList own;
    Accessory::ListProperties(own);
    const std::wstring path = StripPathOptions(GetResourceName());
    const Prop effect(27, std::to_wstring(waterEffect), kPoolAccessoryList,
                      PoolAccessoryText(9750) + L"," + PoolAccessoryText(9751), {}, {}, 0, 0);
    const Prop steam = Prop::MakeChoice(28, addSteam ? 1 : 0, PoolAccessoryText(9994));
    // The effect and steam rows belong directly after row 16. Without that row the loop would
    // never add them, so they go in ahead of the base rows instead.
    const bool hasElevation = own.Find(16) != nullptr;
    if (!hasElevation) {
        list.Set(effect);
        list.Set(steam);
    }
    for (const Prop& row : own) {
        // Only the title with id 11 is dropped here; the base's other titles stay, unlike in the
        // defaults table.
        if (row.id == 15 || (row.type == kPoolAccessoryTitle && row.id == 11))
            continue;
        list.Set(row.id == 13 ? PoolAccessoryModelRow(path, 25) : row);
        if (row.id == 16) {
            list.Set(effect);
            list.Set(steam);
        }
    }
}

void PoolAccessory::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    switch (id) {
    case 27:
        // Text that is no number gives 0. The clamp makes the cast to int fit: "5000" is stored as
        // 1000, which WaterEffectInUse then turns into 0.
        waterEffect = int(std::clamp<long>(std::wcstol(text.c_str(), nullptr, 10), -1000, 1000));
        MarkChanged(1);
        return;
    case 28:
        addSteam = std::wcstol(text.c_str(), nullptr, 10) > 0;
        MarkChanged(1);
        return;
    default: Accessory::SetProperty(id, text, values);
    }
}

void PoolAccessory::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    if (id == 27)
        text = std::to_wstring(waterEffect);
    else if (id == 28)
        text = addSteam ? L"1" : L"0";
    else
        Accessory::GetProperty(id, text, values);
}

std::unique_ptr<PropDlg> PoolAccessory::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<PoolAccessoryPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void PoolAccessory::Save(PersistStream& stream)
{
    stream.WriteInt(L"PAFileVersion", kFileVersion);
    Accessory::Save(stream);
    stream.WriteInt(L"WaterEffect", waterEffect);
    stream.WriteInt(L"AddSteam", addSteam ? 1 : 0);
}

void PoolAccessory::Load(PersistStream& stream)
{
    stream.ReadValue(L"PAFileVersion");
    Accessory::Load(stream);
    int32_t v = 0;
    // When the read fails the member keeps its value, so a newly constructed accessory stays at
    // effect 3 without steam.
    if (stream.ReadInt(L"WaterEffect", v))
        waterEffect = int(v);
    if (stream.ReadInt(L"AddSteam", v))
        addSteam = v > 0;
    stream.ReadValue(L"AdvRefl");
}

void PoolAccessory::Rebuild()
{
    // HandleEffectPart only ever sets this flag, so without the reset a model that no longer has a
    // pool part would still count as having one.
    hasPoolPart = false;
    water.owner = Handle();
    water.Clear();
    Accessory::Rebuild();
}

bool PoolAccessory::HandleEffectPart(const std::wstring& name, const Vec3& position, const Mat4& matrix)
{
    if (!PoolAccessoryIsPoolPart(name))
        return Accessory::AttachPartObject(name, position, matrix);
    // Set before the early return so that an accessory with effect 0 still counts as having a pool
    // part; the property panel then keeps its water rows and an effect can be chosen again.
    hasPoolPart = true;
    ::Model* mod = GetModel();
    if (!mod || !mod->Root() || WaterEffectInUse() == 0)
        return true;
    // The water meshes hang under a part named after this one: "pool1" looks for "fx_pool1". When
    // there is none, no water is added, yet the part still counts as handled.
    if (Part* part = mod->Root()->FindByName(L"fx_" + name)) {
        std::vector<ModelMesh*> meshes;
        part->CollectMeshes(meshes, false, 0);
        water.AddPoolPart(meshes, matrix, WaterEffectInUse(), addSteam, true);
    }
    return true;
}

std::wstring PoolAccessory::GetDescription(int& nameId) const
{
    std::wstring text = Accessory::GetDescription(nameId);
    // Must follow the base call, which receives the same reference and could otherwise overwrite
    // this id.
    nameId = kNameId;
    return text;
}

void PoolAccessory::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(6525, 5504, GetModel(), 1.0f, 0);
}
