/*
 * Builds the default table that new plan arcs start from, one table for the whole class, and
 * registers it under the arc's class id.
 */
#include "plan/objects/CadArc.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadArc::DefaultProps()
{
    static PropList table;
    return table;
}

void CadArc::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so repeated calls neither reset changed values nor register it
    // twice.
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(6458), 0, {}, {}, {}, 0, 0));
    table.Set(Prop(33, StringTable::Text(6271), 1, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeChoice(34, 1, StringTable::Text(6487)));
    table.Set(Prop::MakeChoice(35, 0, StringTable::Text(6490)));
    AddKindRows(table, kClassId, kClassName, false, L"", L"0", false);
    RegisterDefaultProps(kClassId, table);
}
