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

// Ordering of keys that compare without regard to case (maps of definition keys); transparent,
// so a map looks up a string_view without making a string.
struct KeyLessNoCase
{
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const
    {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            const wchar_t x = FoldCase(a[i]), y = FoldCase(b[i]);
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};
