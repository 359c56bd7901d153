#pragma once

#include <cwctype>
#include <string_view>

// Names of classes, layers and keys are compared without regard to case: letters are folded to
// lower case one by one and compared ordinally.
inline bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    }
    return true;
}
