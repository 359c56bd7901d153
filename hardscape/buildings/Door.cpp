#include "hardscape/buildings/Door.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/buildings/WallObjectPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"

#include <cwchar>

namespace {

enum : uint32_t { kTextDoor = 6443, kTextAdd = 6438, kTextTitle = 6445, kTextBuilding = 6064, kTextDoorItem = 6078,
                  kTextModel = 63772, kTextSymbol = 63771, kTextDoors = 63794, kTextSymbols = 63792,
                  kTextFlipModel = 63795, kTextFlipSymbolH = 63796, kTextFlipSymbolV = 63797 };
enum : int { kRowTitle = 0, kRowModel = 6, kRowSymbol = 26 };

const std::wstring& Text(uint32_t id) { return StringTable::Text(id); }

bool TakeSwitch(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// Rows 37..39 go right after row 19 in a selection's rows.
void InsertAfter(PropList& props, int afterId, const std::vector<Prop>& rows)
{
    PropList out;
    bool placed = false;
    for (const Prop& row : props) {
        out.Set(row);
        if (row.id == afterId) {
            for (const Prop& r : rows)
                out.Set(r);
            placed = true;
        }
    }
    if (!placed)
        for (const Prop& r : rows)
            out.Set(r);
    props = out;
}

} // namespace

PropList& Door::DefaultProps()
{
    static PropList table;
    return table;
}

void Door::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    WallObject::InitDefaultProps();
    table.Set(Prop(36, FormatWithText(Text(kTextAdd), Text(kTextDoor)), kRowTitle, {}, {}, {}, 0, 0));
    bool first = true;
    for (const Prop& row : WallObject::DefaultProps()) {
        if (!first)
            table.Set(row);
        first = false;
    }
    table.Set(Prop(13, kDefaultModel, kRowModel, Text(kTextModel), L"data\\building\\door\\", Text(kTextDoors),
                   kClassId, 0));
    table.Set(Prop(18, kDefaultSymbol, kRowSymbol, Text(kTextSymbol), L"data\\symbol\\other\\", Text(kTextSymbols),
                   kClassId, 0));
    table.Set(Prop::MakeChoice(37, 0, Text(kTextFlipModel)));
    table.Set(Prop::MakeChoice(38, 0, Text(kTextFlipSymbolH)));
    table.Set(Prop::MakeChoice(39, 0, Text(kTextFlipSymbolV)));
    RegisterDefaultProps(kClassId, table);
}

Door::Door(const ObjectHandle& handle) : WallObject(handle)
{
    MinSize = 2.0f;
    MaxSize = 480.0f;
}

void Door::GetProps(PropList& props) const
{
    const bool fresh = props.empty();
    if (fresh)
        props.Set(Prop(36, FormatWithText(Text(kTextTitle), Text(kTextDoor)), kRowTitle, {}, {}, {}, 0, 0));
    WallObject::GetProps(props);
    props.Set(Prop(13, ModelPath(), kRowModel, Text(kTextModel), L"data\\building\\door\\", Text(kTextDoors),
                   ClassId(), 17));
    InsertAfter(props, 19,
                {Prop::MakeChoice(37, Mirrored ? 1 : 0, Text(kTextFlipModel)),
                 Prop::MakeChoice(38, FlipHoriz ? 1 : 0, Text(kTextFlipSymbolH)),
                 Prop::MakeChoice(39, FlipVert ? 1 : 0, Text(kTextFlipSymbolV))});
}

void Door::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 37: value = std::to_wstring(Mirrored ? 1 : 0); break;
    case 38: value = std::to_wstring(FlipHoriz ? 1 : 0); break;
    case 39: value = std::to_wstring(FlipVert ? 1 : 0); break;
    default: WallObject::GetProperty(id, value, undo); break;
    }
}

void Door::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 37: Mirrored = TakeSwitch(value); break;
    case 38: FlipHoriz = TakeSwitch(value); break;
    case 39: FlipVert = TakeSwitch(value); break;
    default: WallObject::SetProperty(id, value, undo); return;
    }
    SetTransform(GetTransform());
}

std::unique_ptr<PropDlg> Door::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<DoorPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring Door::GetDescription(int& nameId) const
{
    nameId = int(kTextDoor);
    return GetResourcePath();
}

void Door::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(int(kTextBuilding), int(kTextDoorItem), GetModel(), 1.0f, 0);
}

void Door::InitFromDefaults(const Vec3& position, const PropList& defaults)
{
    auto flag = [&defaults](int id) {
        const Prop* row = defaults.Find(id);
        return row && TakeSwitch(row->value);
    };
    Mirrored = flag(37);
    FlipHoriz = flag(38);
    FlipVert = flag(39);
    WallObject::InitFromDefaults(position, defaults);
}

std::wstring Door::GetDefaultSymbol(const std::wstring& symbolPath) const
{
    return PickDefaultSymbol(symbolPath, kDefaultSymbol, L"Garage", kGarageSymbol);
}
