#pragma once

#include <string_view>

// Names of classes, layers and keys, captions and typed units are compared without regard to
// case: letters are folded to lower case one by one and compared ordinally. The folding covers
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic and does not depend on the process
// locale.
wchar_t FoldCase(wchar_t c);

inline bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}
