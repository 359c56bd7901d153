/*
 * Joins string 9750 to string 9751 from its first comma on; with no comma, string 9750 stands
 * alone.
 */
#include "water/pools/WaterEffectChoices.h"

#include "core/StringTable.h"

std::wstring BuildWaterEffectChoices()
{
    std::wstring text = StringTable::Text(9750);
    const std::wstring& effects = StringTable::Text(9751);
    // Everything after the first item ("No water").
    const size_t comma = effects.find(L',');
    if (comma != std::wstring::npos)
        text += effects.substr(comma);
    return text;
}
