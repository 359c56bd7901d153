/*
 * Adds three flip switches to what a wall object already offers: one for the model and two for the
 * plan symbol. They use rows 37, 38 and 39 in the default table, the live listing, reading,
 * writing and creation, so these ids must agree throughout. Everything else goes to WallObject,
 * steered by the door's own class rows.
 */
#include "hardscape/buildings/Door.h"

#include "core/StringTable.h"
#include "hardscape/buildings/RowText.h"
#include "hardscape/buildings/DoorPropDlg.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

namespace {

enum : uint32_t { kTextDoor = 6443, kTextFlipModel = 63795, kTextFlipSymbolH = 63796, kTextFlipSymbolV = 63797 };

const std::wstring& Text(uint32_t id) { return StringTable::Text(id); }

} // namespace

// The default table, the live rows and the material list all take this one record, so a change
// here reaches all three.
const WallObject::ClassRows Door::kRows{kTextDoor, kDefaultModel, L"data\\building\\door\\", 63794, kDefaultSymbol, 6078};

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
    StartClassTable(table, kClassId, kRows);
    table.Set(Prop::MakeChoice(37, 0, Text(kTextFlipModel)));
    table.Set(Prop::MakeChoice(38, 0, Text(kTextFlipSymbolH)));
    table.Set(Prop::MakeChoice(39, 0, Text(kTextFlipSymbolV)));
    RegisterDefaultProps(kClassId, table);
}

Door::Door(const ObjectHandle& handle) : WallObject(handle)
{
    // These replace the limits left by the base constructor, which has already run at this point.
    MinSize = 2.0f;
    MaxSize = 480.0f;
}

void Door::GetProps(PropList& props) const
{
    AddClassRows(props, kRows);
    // The flips go in after row 19, so AddClassRows has to put the class rows into the list first.
    InsertRowsAfter(props, 19,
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

// A flip only changes a flag; setting the current transform again afterwards runs the transform
// update with the new flag. Other rows return early, leaving any update to the base class.
void Door::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 37: Mirrored = TakeRowSwitch(value); break;
    case 38: FlipHoriz = TakeRowSwitch(value); break;
    case 39: FlipVert = TakeRowSwitch(value); break;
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

std::wstring Door::Describe(int& nameId) const
{
    nameId = int(kTextDoor);
    return GetResourcePath();
}

void Door::AddMaterialListRows() { AddMaterialRow(kRows); }

// The switches come from the table passed in, which need not be the class table. They are read
// before the base initialisation so that it already runs with the door's flips in place.
void Door::InitFromDefaults(const Vec3& position, const PropList& defaults)
{
    Mirrored = DefaultSwitch(defaults, 37);
    FlipHoriz = DefaultSwitch(defaults, 38);
    FlipVert = DefaultSwitch(defaults, 39);
    WallObject::InitFromDefaults(position, defaults);
}

// The garage symbol and the word that selects it are handed over beside the usual door symbol; the
// choice itself is made in PickDefaultSymbol.
std::wstring Door::GetDefaultSymbol(const std::wstring& symbolPath) const
{
    return PickDefaultSymbol(symbolPath, kDefaultSymbol, L"Garage", kGarageSymbol);
}
