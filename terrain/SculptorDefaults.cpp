/*
 * Builds the property rows that the ground shapers' tables have in common and reads numbers back
 * from such tables.
 */
#include "terrain/SculptorDefaults.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "terrain/SculptorValues.h"

namespace sculptor {

void BeginClassDefaults(PropList& table, uint32_t nameId)
{
    Object::InitDefaultProps();
    table.Set(Prop(11, LoadStringWithArg(6438, nameId), kTitleRow, {}, {}, {}, 0, 0));
    // The generic title is left out so that the class's own title, set just before, stands.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleRow)
            table.Set(row);
}

void AddTitle(PropList& props, uint32_t nameId)
{
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, nameId), kTitleRow, {}, {}, {}, 0, 0));
}

void AddOptionsGroup(PropList& props, const wchar_t* className)
{
    props.Set(Prop(12, StringTable::Text(6229), kGroupRow, L"1", className, {}, 0, 0));
}

float DefaultNumber(const PropList& table, int id, float fallback)
{
    // Returned only when a row exists and ParseNumber accepts its text; otherwise the fallback is
    // given.
    float value = fallback;
    const Prop* row = table.Find(id);
    return row && ParseNumber(row->value, value) ? value : fallback;
}

}  // namespace sculptor
