/*
 * Builds the circle's default property rows once, in a table that lives as long as the program,
 * and registers it under the class id.
 */
#include "plan/objects/CadCircle.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadCircle::DefaultProps()
{
    static PropList table;
    return table;
}

void CadCircle::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so a second call keeps the values now in it.
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(8335), 0, {}, {}, {}, 0, 0));
    table.Set(Prop(33, StringTable::Text(6271), 1, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeChoice(34, 1, StringTable::Text(8332)));
    table.Set(Prop::MakeChoice(35, 0, StringTable::Text(8333)));
    table.Set(Prop::MakeChoice(36, 0, StringTable::Text(8334)));
    AddKindRows(table, kClassId, kClassName, true, L"0.000000", L"1", false);
    RegisterDefaultProps(kClassId, table);
}
