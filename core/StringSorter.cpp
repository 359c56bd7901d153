/*
 * Builds each name's key once on Add, so that Sort compares finished keys and does no parsing. The
 * entries stay in the order added until Sort runs.
 */
#include "core/StringSorter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cwchar>

std::wstring MakeNameSortKey(const wchar_t* name)
{
    if (!name)
        return {};
    std::wstring text(name);
    size_t digitsStart = text.size();
    while (digitsStart > 0 && text[digitsStart - 1] >= L'0' && text[digitsStart - 1] <= L'9')
        --digitsStart;
    long number = 0;
    if (digitsStart < text.size()) {
        // The trailing number saturates at the largest 32-bit value.
        long long value = 0;
        for (size_t i = digitsStart; i < text.size(); ++i) {
            value = value * 10 + (text[i] - L'0');
            // Checked after each digit, so value cannot overflow however long the run of digits
            // is.
            if (value > LONG_MAX / 10 || value > INT_MAX) {
                value = INT_MAX;
                break;
            }
        }
        number = static_cast<long>(std::min<long long>(value, INT_MAX));
        text.resize(digitsStart);
    }
    wchar_t digits[24];
    // "Layer 2" becomes "layer 00000002" and "Layer 10" becomes "layer 00000010"; a name without a
    // number gets eight zeros, so "Wall" and "Wall0" share a key.
    std::swprintf(digits, std::size(digits), L"%08ld", number);
    std::wstring key = text + digits;
    for (wchar_t& c : key)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    // The digits are already appended, so a name of punctuation alone still has a key: "--" gives
    // "00000000".
    const size_t start = key.find_first_not_of(L"'\".-()`");
    key.erase(0, start == std::wstring::npos ? key.size() : start);
    return key;
}

bool SortKeyLess(const std::wstring& a, const std::wstring& b)
{
    // In UTF-16 the surrogates of characters above U+FFFF sort before U+E000..U+FFFF.
    auto unitOrder = [](wchar_t c) -> uint32_t {
        const auto u = static_cast<uint32_t>(c);
        // With a 32-bit wchar_t, U+E000 becomes 0x20E000, above the last character U+10FFFF, so
        // U+1F600 sorts before it as its surrogates would.
        return u >= 0xE000 && u <= 0xFFFF ? u + 0x200000 : u;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](wchar_t x, wchar_t y) { return unitOrder(x) < unitOrder(y); });
}

void StringSorter::Add(int id, const wchar_t* name)
{
    entries.push_back(Entry{id, MakeNameSortKey(name)});
}

void StringSorter::Sort()
{
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return SortKeyLess(a.key, b.key); });
}
