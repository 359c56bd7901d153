/*
 * Builds and registers the plan rectangle's default rows, once however often it is called.
 */
#include "plan/objects/CadRect.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadRect::DefaultProps()
{
    static PropList table;
    return table;
}

void CadRect::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(6493), 0, {}, {}, {}, 0, 0));
    // The final false leaves out the curve type row.
    AddKindRows(table, kClassId, kClassName, true, L"0.000000", L"1", false);
    RegisterDefaultProps(kClassId, table);
}
