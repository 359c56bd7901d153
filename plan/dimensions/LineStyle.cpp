/*
 * Turns a line style into one comma-separated text and back, in the order style, width, kind,
 * colour. Parse stores a value only when its field is present and in range, so a shorter text
 * leaves the later members as they were.
 */
#include "plan/dimensions/LineStyle.h"

#include <algorithm>
#include <cwchar>
#include <vector>

std::wstring LineStyle::Format() const
{
    wchar_t text[96];
    std::swprintf(text, 96, L"%d,%.4f,%d,C%u", style, width, kind, colour);
    return text;
}

void LineStyle::Parse(std::wstring_view text)
{
    // Even an empty text yields one field, which reads as 0 and sets style to 0. A field of "-1"
    // fails its range test and changes nothing.
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(L',', start);
        fields.emplace_back(text.substr(start, comma == std::wstring_view::npos ? comma : comma - start));
        if (comma == std::wstring_view::npos)
            break;
        start = comma + 1;
    }
    if (fields.size() > 0) {
        const long value = std::wcstol(fields[0].c_str(), nullptr, 10);
        if (value >= 0 && value <= 5)
            style = static_cast<int>(value);
    }
    if (fields.size() > 1) {
        const float value = std::wcstof(fields[1].c_str(), nullptr);
        if (value > 0.0f)
            width = std::clamp(value, 0.1f, 72.0f);
    }
    if (fields.size() > 2) {
        const long value = std::wcstol(fields[2].c_str(), nullptr, 10);
        if (value >= 0 && value <= 2)
            kind = static_cast<int>(value);
    }
    if (fields.size() > 3 && !fields[3].empty()) {
        const bool argb = fields[3][0] == L'C' || fields[3][0] == L'c';
        const uint32_t value =
            static_cast<uint32_t>(std::wcstoul(fields[3].c_str() + (argb ? 1 : 0), nullptr, 10));
        // "C255" gives 0xFF0000FF, forced opaque; a plain "255" keeps its alpha of 0.
        colour = argb ? (value | 0xFF000000u) : value;
    }
}
