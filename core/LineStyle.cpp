/*
 * Turns a line style into one line of comma-separated text and back, checking the field count
 * before any member changes and then applying each field on its own.
 */
#include "core/LineStyle.h"

#include "core/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// The C reading rules: leading blanks, a sign, digits; no digits reads as 0.
long long ReadInteger(const std::wstring& text)
{
    return std::wcstoll(text.c_str(), nullptr, 10);
}

bool InRange(long long value, unsigned high)
{
    return value >= 0 && value <= static_cast<long long>(high);
}

} // namespace

std::wstring LineStyle::Format() const
{
    wchar_t text[96];
    std::swprintf(text, 96, L"%d,%.4f,%d,C%u", type, static_cast<double>(width), corner, color);
    return text;
}

void LineStyle::Parse(std::wstring_view text)
{
    std::vector<std::wstring> fields;
    for (size_t start = 0; !text.empty();) {
        const size_t comma = text.find(L',', start);
        const size_t end = comma == std::wstring_view::npos ? text.size() : comma;
        fields.emplace_back(TrimWide(text.substr(start, end - start)));
        if (comma == std::wstring_view::npos)
            break;
        // A comma at the end still yields a field: "2,0.5,1," has four, the last one empty, so the
        // colour stays as it was.
        start = comma + 1;
    }
    if (fields.size() != 4)
        return;

    if (const long long value = ReadInteger(fields[0]); InRange(value, 5))
        type = static_cast<int32_t>(value);
    const float w = static_cast<float>(std::wcstod(fields[1].c_str(), nullptr));
    // NaN and unreadable text fail this test; a positive width is clamped, so 0.05 becomes 0.1.
    if (w > 0.0f)
        width = std::clamp(w, 0.1f, 72.0f);
    if (const long long value = ReadInteger(fields[2]); InRange(value, 2))
        corner = static_cast<int32_t>(value);

    const std::wstring& c = fields[3];
    if (c.empty())
        return;
    const bool stored = c[0] == L'C';
    // An opaque colour does not fit a signed 32-bit integer, hence the 64-bit read: C4278190335 is
    // 0xFF0000FF, red.
    const uint32_t value =
        static_cast<uint32_t>(std::wcstoll(c.c_str() + (stored ? 1 : 0), nullptr, 10));
    if (value == 0)
        return;
    // Old values have their red and blue bytes swapped: 0xFF8000 becomes 0xFF0080FF.
    if (stored)
        color = value | 0xFF000000u;
    else // 0xRRGGBB of old designs
        color = 0xFF000000u | (value & 0xFFu) << 16 | (value & 0xFF00u) | (value >> 16 & 0xFFu);
}
