#pragma once

// What an object writes into its design section, read back as the tests compare it: the text,
// and its key names in the order they were written.
#include "document/PersistStream.h"
#include "objects/Object.h"

#include <string>
#include <vector>

inline std::wstring SavedText(Object& o)
{
    PersistStream out;
    o.Save(out);
    return out.Text();
}

inline std::vector<std::wstring> SavedKeyNames(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        const size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
        start = end + 1;
    }
    return keys;
}

// The first place of the key at or after from; the list's size when it is not there.
inline size_t SavedKeyIndex(const std::vector<std::wstring>& keys, const std::wstring& key, size_t from = 0)
{
    for (size_t i = from; i < keys.size(); ++i)
        if (keys[i] == key)
            return i;
    return keys.size();
}
