/*
 * Prepares the line's default property rows a single time: the first call fills and registers the
 * table, and one that finds it filled returns at once.
 */
#include "plan/objects/CadLine.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadLine::DefaultProps()
{
    static PropList table;
    return table;
}

void CadLine::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(6440), 0, {}, {}, {}, 0, 0));
    AddKindRows(table, kClassId, kClassName, false, L"", L"0", false);
    RegisterDefaultProps(kClassId, table);
}
