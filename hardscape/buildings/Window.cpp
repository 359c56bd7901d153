#include "hardscape/buildings/Window.h"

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

enum : uint32_t { kTextWindow = 6485, kTextAdd = 6438, kTextTitle = 6445, kTextBuilding = 6064, kTextWindowItem = 6109,
                  kTextModel = 63772, kTextSymbol = 63771, kTextWindows = 63798, kTextSymbols = 63792,
                  kTextFlipModel = 63795 };
enum : int { kRowTitle = 0, kRowModel = 6, kRowSymbol = 26 };

const std::wstring& Text(uint32_t id) { return StringTable::Text(id); }

bool TakeSwitch(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// The model flip row goes right after a given row.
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

PropList& Window::DefaultProps()
{
    static PropList table;
    return table;
}

void Window::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    WallObject::InitDefaultProps();
    table.Set(Prop(36, FormatWithText(Text(kTextAdd), Text(kTextWindow)), kRowTitle, {}, {}, {}, 0, 0));
    bool first = true;
    for (const Prop& row : WallObject::DefaultProps()) {
        if (!first)
            table.Set(row);
        first = false;
    }
    wchar_t elevation[64];
    std::swprintf(elevation, 64, L"%f", double(kDefaultElevation));
    if (Prop* row = table.Find(16))
        row->value = elevation;
    table.Set(Prop(13, kDefaultModel, kRowModel, Text(kTextModel), L"data\\building\\window\\", Text(kTextWindows),
                   kClassId, 0));
    table.Set(Prop(18, kDefaultSymbol, kRowSymbol, Text(kTextSymbol), L"data\\symbol\\other\\", Text(kTextSymbols),
                   kClassId, 0));
    InsertAfter(table, 16, {Prop::MakeChoice(37, 0, Text(kTextFlipModel))});
    RegisterDefaultProps(kClassId, table);
}

Window::Window(const ObjectHandle& handle) : WallObject(handle)
{
    MinSize = 2.0f;
    MaxSize = 240.0f;
}

void Window::GetProps(PropList& props) const
{
    const bool fresh = props.empty();
    if (fresh)
        props.Set(Prop(36, FormatWithText(Text(kTextTitle), Text(kTextWindow)), kRowTitle, {}, {}, {}, 0, 0));
    WallObject::GetProps(props);
    props.Set(Prop(13, ModelPath(), kRowModel, Text(kTextModel), L"data\\building\\window\\", Text(kTextWindows),
                   ClassId(), 17));
    InsertAfter(props, 19, {Prop::MakeChoice(37, Mirrored ? 1 : 0, Text(kTextFlipModel))});
}

void Window::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 37: value = std::to_wstring(Mirrored ? 1 : 0); break;
    default: WallObject::GetProperty(id, value, undo); break;
    }
}

void Window::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 37: Mirrored = TakeSwitch(value); break;
    default: WallObject::SetProperty(id, value, undo); return;
    }
    SetTransform(GetTransform());
}

std::unique_ptr<PropDlg> Window::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<WindowPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::wstring Window::GetDescription(int& nameId) const
{
    nameId = int(kTextWindow);
    return GetResourcePath();
}

void Window::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(int(kTextBuilding), int(kTextWindowItem), GetModel(), 1.0f, 0);
}

void Window::InitFromDefaults(const Vec3& position, const PropList& defaults)
{
    WallObject::InitFromDefaults(position, defaults);
    const Prop* row = defaults.Find(37);
    Mirrored = row && TakeSwitch(row->value);
    SetTransform(GetTransform());
}

std::wstring Window::GetDefaultSymbol(const std::wstring& symbolPath) const
{
    return PickDefaultSymbol(symbolPath, kDefaultSymbol, L"Awning", kAwningSymbol);
}
