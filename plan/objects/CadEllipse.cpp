/*
 * Creates the default property rows for new ellipses in a single shared table, then registers that
 * table under the class id.
 */
#include "plan/objects/CadEllipse.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadEllipse::DefaultProps()
{
    static PropList table;
    return table;
}

void CadEllipse::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // Repeated calls stop here, which protects changed defaults from being reset.
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(6465), 0, {}, {}, {}, 0, 0));
    table.Set(Prop(33, StringTable::Text(6271), 1, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeChoice(34, 1, StringTable::Text(6583)));
    table.Set(Prop::MakeChoice(35, 0, StringTable::Text(6594)));
    AddKindRows(table, kClassId, kClassName, true, L"0.000000", L"1", false);
    RegisterDefaultProps(kClassId, table);
}
