#pragma once

// How the houses' and their doors' and windows' rows read and write their values.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

inline std::wstring RowFloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// A number typed or stored; one that is no number or not finite leaves the value as it was.
inline void TakeRowNumber(const std::wstring& text, float& field)
{
    wchar_t* end = nullptr;
    const float v = std::wcstof(text.c_str(), &end);
    if (end != text.c_str() && std::isfinite(v))
        field = v;
}

inline bool TakeRowSwitch(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

inline uint32_t TakeRowUnsigned(const std::wstring& text)
{
    return uint32_t(std::wcstoul(text.c_str(), nullptr, 10));
}
