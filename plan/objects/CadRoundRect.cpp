/*
 * Builds and registers the rounded rectangle's default rows once, adding a group and a number row
 * of its own to those shared by plan shapes.
 */
#include "plan/objects/CadRoundRect.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadRoundRect::DefaultProps()
{
    static PropList table;
    return table;
}

void CadRoundRect::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(6498), 0, {}, {}, {}, 0, 0));
    table.Set(Prop(33, StringTable::Text(6271), 1, L"1", kClassName, {}, 0, 0));
    // The value starts at 36, in a range of 1 to 36000.
    table.Set(Prop::MakeFloat(34, 1, 36.0f, 0, 1.0f, 36000.0f, StringTable::Text(6346), 1.0f, 600.0f));
    AddKindRows(table, kClassId, kClassName, true, L"0.000000", L"1", false);
    RegisterDefaultProps(kClassId, table);
}
