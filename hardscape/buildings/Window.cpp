/*
 * Supplies what sets a window apart from other wall objects: its defaults table, its size limits,
 * its panel, its symbols and the mirror switch in row 37. The defaults table is filled and
 * registered once. Property reads and writes for row 37 are answered here from Mirrored, and other
 * ids go on to WallObject.
 */
#include "hardscape/buildings/Window.h"

#include "core/StringTable.h"
#include "hardscape/buildings/RowText.h"
#include "hardscape/buildings/WindowPropDlg.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {

enum : uint32_t { kTextWindow = 6485, kTextFlipModel = 63795 };

} // namespace

const WallObject::ClassRows Window::kRows{kTextWindow, kDefaultModel, L"data\\building\\window\\", 63798, kDefaultSymbol,
                                          6109};

PropList& Window::DefaultProps()
{
    static PropList table;
    return table;
}

void Window::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that already has rows is left as it is, so a second call neither inserts row 37
    // twice nor registers the table again.
    if (!table.empty())
        return;
    StartClassTable(table, kClassId, kRows);
    if (Prop* row = table.Find(16))
        row->value = RowFloatText(kDefaultElevation);
    InsertRowsAfter(table, 16, {Prop::MakeChoice(37, 0, StringTable::Text(kTextFlipModel))});
    RegisterDefaultProps(kClassId, table);
}

Window::Window(const ObjectHandle& handle) : WallObject(handle)
{
    MinSize = 2.0f;
    MaxSize = 240.0f;
}

void Window::GetProps(PropList& props) const
{
    AddClassRows(props, kRows);
    InsertRowsAfter(props, 19, {Prop::MakeChoice(37, Mirrored ? 1 : 0, StringTable::Text(kTextFlipModel))});
}

void Window::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (id == 37)
        value = std::to_wstring(Mirrored ? 1 : 0);
    else
        WallObject::GetProperty(id, value, undo);
}

void Window::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id != 37) {
        WallObject::SetProperty(id, value, undo);
        return;
    }
    Mirrored = TakeRowSwitch(value);
    // The transform is set to its own value once Mirrored has changed, so that SetTransform runs
    // with the new flag in place.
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

void Window::AddMaterialListRows() { AddMaterialRow(kRows); }

void Window::InitFromDefaults(const Vec3& position, const PropList& defaults)
{
    WallObject::InitFromDefaults(position, defaults);
    // The base class has already placed the window by now, before this switch was read, which is
    // why the transform is applied once more below.
    Mirrored = DefaultSwitch(defaults, 37);
    SetTransform(GetTransform());
}

std::wstring Window::GetDefaultSymbol(const std::wstring& symbolPath) const
{
    return PickDefaultSymbol(symbolPath, kDefaultSymbol, L"Awning", kAwningSymbol);
}
