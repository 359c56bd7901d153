/*
 * Splits a string table text at its commas, without trimming spaces.
 */
#include "settings/SettingsText.h"

#include "core/StringTable.h"

std::vector<std::wstring> SplitStringList(int stringId)
{
    const std::wstring& text = LoadStr(uint32_t(stringId));
    std::vector<std::wstring> items;
    size_t start = 0;
    // The <= keeps a last empty item: "a,,b," gives four items, an empty text one.
    while (start <= text.size()) {
        size_t comma = text.find(L',', start);
        if (comma == std::wstring::npos)
            comma = text.size();
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}
