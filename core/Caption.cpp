/*
 * Turns string table entries and stored captions into the texts shown on commands, buttons and
 * lists. A stored caption may be a reference such as #6286, which ResolveCaption turns into text
 * and CaptionRefText writes; AddCaptionIcon then works on the shown text, finding its icon by
 * comparing with the table's texts.
 */
#include "core/Caption.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"

#include <algorithm>
#include <cstdio>

namespace {

struct CaptionIcon
{
    uint32_t id;
    int icon;
    bool after; // the icon follows the caption
};

// Searched in this order; the first match wins.
constexpr CaptionIcon kCaptionIcons[] = {
    {8324, 26, false},  {6286, 27, false},  {7255, 23, false},  {7256, 24, false},
    {7257, 25, false},  {7258, 28, false},  {8325, 5, true},    {6513, 29, false},
    {9319, 30, false},  {9320, 30, false},  {9313, 31, false},  {9314, 31, false},
    {9315, 31, false},  {6502, 32, false},  {6683, 33, false},  {6514, 34, false},
    {8315, 35, false},  {8330, 36, false},  {8331, 37, false},  {8406, 38, false},
    {9992, 59, false},  {8445, 40, false},  {8567, 40, false},  {9225, 27, false},
    {9325, 41, false},  {9324, 41, false},  {9323, 41, false},  {10005, 60, false},
    {10006, 61, false}, {10059, 62, false}, {10060, 63, false}, {10007, 64, false},
    {10008, 65, false}, {10009, 66, false}, {10275, 19, false}, {10300, 77, false},
    {10301, 76, false}, {10298, 78, false},
};

// The captions' texts, loaded once on first use.
const std::vector<std::wstring>& CaptionTexts()
{
    // Index i here belongs to row i of kCaptionIcons, so a caption the program lacks leaves an
    // empty text in its place. The texts are kept for the rest of the run.
    static const std::vector<std::wstring> texts = [] {
        std::vector<std::wstring> t;
        // A program whose table lacks a caption has no button of that caption: it is not
        // asked for (the picture editor's table holds none of the design program's).
        for (const CaptionIcon& row : kCaptionIcons)
            t.push_back(StringTable::Has(row.id) ? LoadStr(row.id) : std::wstring());
        return t;
    }();
    return texts;
}

// The part-th line of a text; a missing line gives the last part reached.
std::wstring CommandPart(const std::wstring& text, int part)
{
    size_t start = 0;
    for (int i = 0; i < part; ++i) {
        const size_t feed = text.find(L'\n', start);
        if (feed == std::wstring::npos)
            break;
        start = feed + 1;
    }
    const size_t end = text.find(L'\n', start);
    return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

} // namespace

// Appends to the list without emptying it, but trims every entry in it, earlier ones too. Empty
// pieces are kept: "a,,b" adds three entries and a trailing separator adds an empty last one. A
// null or empty text adds nothing.
void SplitString(const wchar_t* text, std::vector<std::wstring>& list, wchar_t separator)
{
    if (!text || !*text)
        return;
    const std::wstring_view all(text);
    size_t start = 0;
    while (true) {
        const size_t found = all.find(separator, start);
        if (found == std::wstring_view::npos) {
            list.emplace_back(all.substr(start));
            break;
        }
        list.emplace_back(all.substr(start, found - start));
        start = found + 1;
    }
    for (std::wstring& entry : list)
        entry = std::wstring(TrimWide(entry));
}

std::wstring GetCommandText(int part, uint32_t id)
{
    const std::wstring& text = LoadStr(id);
    if (part == 3) {
        // The tooltip description: a command without a tooltip part has none.
        if (text.find(L'\n') == std::wstring::npos)
            return {};
        std::wstring tooltip = CommandPart(text, 1);
        if (!tooltip.empty() && tooltip[0] == L'(') {
            const size_t close = tooltip.find(L')');
            // If the bracket is never closed, the whole line goes and the description is empty.
            tooltip.erase(0, close == std::wstring::npos ? tooltip.size() : close + 1);
        }
        return std::wstring(TrimWide(tooltip));
    }
    return CommandPart(text, part >= 0 && part <= 2 ? part : 0);
}

// The whole caption must match a table text, apart from case; without a match it comes back
// unchanged.
std::wstring AddCaptionIcon(const std::wstring& caption, bool disabled)
{
    const std::vector<std::wstring>& texts = CaptionTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty() || !EqualNoCase(caption, texts[i]))
            continue;
        std::wstring shown = caption;
        const size_t marker = shown.find(L"<#");
        // The marker and what follows it are cut off only after the match, since the table's text
        // contains them too.
        if (marker != std::wstring::npos)
            shown.resize(std::min<size_t>(marker, 79));
        // A negative number stands for the disabled form of the icon: row 8325 gives 5 when
        // enabled and -5 when disabled, placed after the caption.
        const int icon = disabled ? -kCaptionIcons[i].icon : kCaptionIcons[i].icon;
        const std::wstring reference = kCaptionIconMark + std::to_wstring(icon);
        return kCaptionIcons[i].after ? shown + L' ' + reference : reference + L' ' + shown;
    }
    return caption;
}

// The id is 0 for a caption that is neither a reference nor one of the two fixed texts; those two
// keep their wording and only gain an id.
std::wstring ResolveCaption(const std::wstring& caption, uint32_t* outId)
{
    uint32_t id = 0;
    std::wstring result = caption;
    if (!caption.empty() && caption[0] == L'#') {
        uint64_t number = 0;
        // Reading stops at the first non-digit, so "#12a" is 12. Too many digits stick at the
        // largest 32-bit value instead of wrapping round to another id. A bare "#" or "#0" gives
        // id 0 and an empty text.
        for (size_t i = 1; i < caption.size() && caption[i] >= L'0' && caption[i] <= L'9'; ++i)
            number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(caption[i] - L'0'), UINT32_MAX);
        id = static_cast<uint32_t>(number);
        result = id ? LoadStr(id) : std::wstring();
    } else if (EqualNoCase(caption, L"Edit Points")) {
        id = 6286;
    } else if (EqualNoCase(caption, L"Line Style...")) {
        id = 6683;
    }
    if (outId)
        *outId = id;
    return result;
}

std::wstring CaptionRefText(uint32_t id) { return L"#" + std::to_wstring(id); }

// Appends 24 entries without clearing the list, so an entry's index is its hour only if the list
// was empty.
void BuildHourLabels(std::vector<std::wstring>& list)
{
    // The names count on from 10022, so kPm is 10027; the order here must match the string table.
    enum : uint32_t { kMidnight = 10022, kSunrise, kNoon, kSunset, kAm, kPm };
    const bool metric = UsesMetricUnits();
    for (int hour = 0; hour < 24; ++hour) {
        wchar_t clock[16];
        std::wstring label;
        if (metric) {
            std::swprintf(clock, std::size(clock), L"%02d:00", hour);
            label = clock;
        } else if (hour == 0 || hour == 12) {
            label = L"12:00 " + LoadStr(hour == 0 ? kMidnight : kNoon);
        } else {
            // Hours 0 and 12 were handled above, so the remainder is never 0: hour 13 becomes
            // 01:00 with the kPm text.
            std::swprintf(clock, std::size(clock), L"%02d:00 ", hour % 12);
            label = clock + LoadStr(hour < 12 ? kAm : kPm);
        }
        const uint32_t mark = hour == 6 ? uint32_t(kSunrise) : hour == 18 ? uint32_t(kSunset) : 0u;
        // The 12-hour labels already carry these words; only the 24-hour ones still need them.
        if (metric && (hour == 0 || hour == 12))
            label += L' ' + LoadStr(hour == 0 ? kMidnight : kNoon);
        if (mark)
            label += L' ' + LoadStr(mark);
        list.push_back(std::move(label));
    }
}

// Units are decimal, and counts below a million are plain digits without a unit: 1500000 gives
// "1.5 MB".
std::wstring FormatByteSize(uint64_t count)
{
    if (count >= 1000000000ull)
        return AsciiToWide(FormatFixed(static_cast<float>(count) / 1e9f, 1)) + L" GB";
    if (count < 1000000ull)
        return std::to_wstring(count);
    return AsciiToWide(FormatFixed(static_cast<double>(count) / 1e6, 1)) + L" MB";
}
