/*
 * Builds property rows as text and takes them apart again. The Make functions turn numbers into
 * the value text and pack a control's settings into params; the Parse functions split that text at
 * its commas and read the pieces back as numbers, so writer and reader must agree on field order.
 * Reserved numbers passed to the Make functions come out as the empty text or "(NOSEL)". For a
 * selection of several objects, SameValue and MergeValue bring two values of a row down to one.
 */
#include "objects/properties/Prop.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>

namespace {
// Exactly representable as a float, so the == tests in MakeFloat are reliable.
constexpr float kFloatNone = 9999999.0f;
constexpr int kIntNone = 2147483647;

// Text that does not fit the 1024-character buffer, terminator included, makes vswprintf return a
// negative number, and the result is then empty rather than cut short.
std::wstring Format(const wchar_t* format, ...)
{
    wchar_t buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, args);
    va_end(args);
    return n < 0 ? std::wstring() : std::wstring(buffer, n);
}

std::wstring IntText(int value, int empty, int noSel)
{
    if (value == empty)
        return {};
    if (value == noSel)
        return Prop::kNoSel;
    return std::to_wstring(value);
}

// N commas give N + 1 pieces, empty ones included: "a,,b" gives three and the empty text gives
// one. Callers may therefore read piece 0 without checking.
std::vector<std::wstring> Split(std::wstring_view text)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(L',', start);
        pieces.emplace_back(text.substr(start, comma == std::wstring_view::npos ? comma : comma - start));
        if (comma == std::wstring_view::npos)
            return pieces;
        start = comma + 1;
    }
}

// Leading number, as the wide-string conversions read it (trailing text ignored, 0 when none).
int ToInt(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }
float ToFloat(const std::wstring& text) { return std::wcstof(text.c_str(), nullptr); }
} // namespace

Prop::Prop(int id, int type, std::wstring value) : id(id), value(std::move(value)), type(type) {}

Prop::Prop(int id, std::wstring value, int type, std::wstring params, std::wstring extra1,
           std::wstring extra2, int int1, int int2)
    : id(id), value(std::move(value)), type(type), params(std::move(params)),
      extra1(std::move(extra1)), extra2(std::move(extra2)), int1(int1), int2(int2)
{
}

Prop Prop::MakeFloat(int id, int units, float value, int decimals, float min, float max,
                     std::wstring_view label, float softMin, float softMax, uint8_t showEdit,
                     uint8_t hidden)
{
    std::wstring text;
    if (value == -kFloatNone)
        text = kNoSel;
    else if (value != kFloatNone)
        text = Format(L"%f", value);
    // Settled before formatting, so params holds real bounds: with min 0, max 10 and the default
    // soft bounds the four fields read "0.000000,10.000000,0.000000,10.000000".
    if (softMin == -kFloatNone)
        softMin = min;
    if (softMax == kFloatNone)
        softMax = max;
    const std::wstring labelText(label);
    return Prop(id, text, 4,
                Format(L"%d,%d,%f,%f,%f,%f,%ls", units, decimals, min, max, softMin, softMax,
                       labelText.c_str()),
                Format(L"%d", showEdit), Format(L"%d", hidden), 0, 0);
}

Prop Prop::MakeInt(int id, int value, int min, int max, std::wstring_view label)
{
    const std::wstring labelText(label);
    // Units and decimals are 0 and the bounds are written twice, as hard and as soft ones, because
    // ParseNumberParams needs seven fields.
    return Prop(id, IntText(value, kIntNone, -kIntNone), 4,
                Format(L"%d,%d,%d,%d,%d,%d,%ls", 0, 0, min, max, min, max, labelText.c_str()),
                L"1", {}, 0, 0);
}

Prop Prop::MakeChoice(int id, int value, std::wstring_view label, std::wstring extra1,
                      uint8_t hidden)
{
    return Prop(id, IntText(value, kIntNone, -kIntNone), 12, std::wstring(label),
                std::move(extra1), Format(L"%d", hidden), 0, 0);
}

Prop Prop::MakeTyped(int id, int value, int type, std::wstring params, std::wstring extra1)
{
    // -2 and -1 are taken here, so a row made this way cannot carry them as numbers.
    return Prop(id, IntText(value, -2, -1), type, std::move(params), std::move(extra1), L"0", 0, 0);
}

Prop Prop::MakeColor(int id, uint32_t colour, std::wstring_view label)
{
    // %u keeps colours with the top bit set positive: 0xFFFFFFFF becomes "4294967295".
    return Prop(id, Format(L"%u", colour), 16, std::wstring(label), {}, {}, 0, 0);
}

Prop::ListParams Prop::ParseListParams() const
{
    ListParams result;
    bool first = true;
    for (const std::wstring& piece : Split(params)) {
        size_t skip = 0;
        while (skip < piece.size() && std::iswspace(piece[skip]))
            ++skip;
        std::wstring item = piece.substr(skip);
        // The label is taken before the test for an empty piece, so a list may have an empty
        // label. "Wood, Oak,Pine,,Elm" gives the label "Wood" and the items "Oak" and "Pine";
        // "Elm" comes after the empty piece and is dropped.
        if (first) {
            result.label = std::move(item);
            first = false;
            continue;
        }
        if (item.empty())
            break;
        result.items.push_back(std::move(item));
    }
    result.hidden = IsHiddenForGood();
    result.modelPaths = int1 != 0;
    return result;
}

std::vector<int> Prop::ParseIntListParams() const
{
    std::vector<int> ids;
    // Split would turn the empty text into one empty piece, which reads as id 0.
    if (params.empty())
        return ids;
    for (const std::wstring& piece : Split(params))
        ids.push_back(ToInt(piece));
    return ids;
}

Prop::LineStyleParams Prop::ParseLineStyleParams() const
{
    LineStyleParams result;
    if (params.empty())
        return result;
    const std::vector<std::wstring> fields = Split(params);
    result.flag = ToInt(fields[0]) > 0;
    // Exactly three fields are needed: "1,2" sets the flag but leaves column at 0 and columns at
    // 2.
    if (fields.size() == 3) {
        result.column = ToInt(fields[1]);
        result.columns = ToInt(fields[2]);
    }
    return result;
}

std::pair<bool, bool> Prop::ParseCurveFlags(std::wstring_view text)
{
    if (text.empty())
        return {false, true};
    const std::vector<std::wstring> fields = Split(text);
    // "1" gives {true, true} and "1,0" gives {true, false}.
    return {ToInt(fields[0]) > 0, fields.size() < 2 || ToInt(fields[1]) > 0};
}

Prop::NumberParams Prop::ParseNumberParams() const
{
    NumberParams result;
    std::vector<std::wstring> fields = Split(params);
    if (fields.size() < 7)
        return result;
    // A label may hold commas of its own: everything after the sixth number is the label.
    for (size_t i = 7; i < fields.size(); ++i)
        fields[6] += L"," + fields[i];
    result.units = ToInt(fields[0]);
    result.decimals = ToInt(fields[1]);
    result.min = ToFloat(fields[2]);
    result.max = ToFloat(fields[3]);
    result.softMin = ToFloat(fields[4]);
    result.softMax = ToFloat(fields[5]);
    result.label = fields[6];
    return result;
}

bool Prop::IsHiddenForGood() const { return ToInt(extra2) > 0; }

bool Prop::SameValue(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

namespace {
// The views point into the text passed in, which must outlive them unchanged.
std::vector<std::wstring_view> Lines(std::wstring_view text)
{
    std::vector<std::wstring_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find(L'\n', start);
        lines.push_back(text.substr(start, feed == std::wstring_view::npos ? feed : feed - start));
        if (feed == std::wstring_view::npos)
            return lines;
        start = feed + 1;
    }
}

constexpr int kPlantNamesType = 19;
} // namespace

void Prop::MergeValue(const Prop& other)
{
    if (type != kPlantNamesType || other.type != kPlantNamesType) {
        value.clear();
        return;
    }
    const std::vector<std::wstring_view> mine = Lines(value);
    const std::vector<std::wstring_view> theirs = Lines(other.value);
    if (mine.size() != theirs.size()) {
        value.clear();
        return;
    }
    // Built apart from value because the views in mine still point into it. The lines Rose and
    // Fern merged with rose and Ivy give Rose and a blank line.
    std::wstring merged;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (i)
            merged += L'\n';
        if (SameValue(mine[i], theirs[i]))
            merged += mine[i];
    }
    value = std::move(merged);
}
