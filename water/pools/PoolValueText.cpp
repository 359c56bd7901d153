/*
 * Converts row texts to and from numbers through the C library.
 */
#include "water/pools/PoolValueText.h"

#include "core/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>

std::wstring PoolStringText(int id) { return StringTable::Text(uint32_t(id)); }

std::wstring PoolFloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

void PoolTakeNumber(const std::wstring& text, float& field)
{
    // Text without a number parses as 0, which is finite and so is stored.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (std::isfinite(v))
        field = v;
}

int PoolInteger(const std::wstring& text)
{
    const long long v = std::wcstoll(text.c_str(), nullptr, 10);
    // For example, 3000000000 becomes 2147483647 instead of wrapping.
    return int(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}
