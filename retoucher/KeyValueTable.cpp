/*
 * Turns the text of stored pairs into typed values: the file is parsed once in Read, while a
 * number or colour is converted anew at each request, falling back to the caller's default.
 */
#include "retoucher/KeyValueTable.h"

#include "document/KeyValueFile.h"
#include "document/PathUtils.h"

#include <algorithm>
#include <cwchar>

namespace retoucher {

bool KeyValueTable::Read(const std::wstring& path)
{
    return !path.empty() && m_file.Read(ResolvePath(path));
}

const KeyValueTable::Pair* KeyValueTable::Find(const std::wstring& key) const
{
    return m_file.Find(key);
}

bool KeyValueTable::GetInt(const std::wstring& key, int32_t& value, int32_t defaultValue) const
{
    value = defaultValue;
    const Pair* pair = Find(key);
    if (!pair)
        return false;
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(pair->value.c_str(), &end, 10);
    if (end == pair->value.c_str())
        return false;
    // Limited rather than cut to 32 bits: 3000000000 gives 2147483647, not a negative number.
    value = int32_t(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
    return true;
}

uint32_t KeyValueTable::GetColor(const std::wstring& key, uint32_t defaultColor) const
{
    const Pair* pair = Find(key);
    if (!pair)
        return defaultColor;
    int r = 0, g = 0, b = 0;
    if (std::swscanf(pair->value.c_str(), L"%d ,%d ,%d", &r, &g, &b) != 3)
        return defaultColor;
    const auto byte = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    // Red goes in the lowest byte: "255, 128, 0" gives 0x0080FF.
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

} // namespace retoucher
