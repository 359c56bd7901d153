/*
 * Fills the curve's default property rows on the first call and registers them; a later call that
 * sees a non-empty table returns before changing a value.
 */
#include "plan/objects/CadCurve.h"

#include "core/StringTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"

PropList& CadCurve::DefaultProps()
{
    static PropList table;
    return table;
}

void CadCurve::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(6447), 0, {}, {}, {}, 0, 0));
    AddKindRows(table, kClassId, kClassName, false, L"100.000000", L"0", true);
    RegisterDefaultProps(kClassId, table);
}
