#pragma once

// A float as the property writers always wrote it: "%.6f" by printf, trailing zeros and then
// the point dropped. The reference that the writers' own conversion is checked against.
#include <cstdio>
#include <string>

inline std::wstring PrintfFloat(float value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    std::string trimmed = text;
    while (trimmed.size() > 2 && trimmed.back() == '0')
        trimmed.pop_back();
    if (!trimmed.empty() && trimmed.back() == '.')
        trimmed.pop_back();
    return std::wstring(trimmed.begin(), trimmed.end());
}
