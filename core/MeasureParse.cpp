// Reading typed measures: the two length grammars (feet and inches, metric), field values by
// value kind, plant ages and compass bearings.
#include "core/Measure.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

namespace {

constexpr wchar_t kDegreeMark = L'\u00B0';

// Passes over spaces only; a tab stops it and is then refused by the grammars.
void SkipBlanks(const wchar_t*& p)
{
    while (*p == L' ')
        ++p;
}

// Compares the text at p with the word over the word's length, without regard to case.
bool MatchesWord(const wchar_t* p, std::wstring_view word)
{
    // An empty word must not match, or a unit with an empty text would be found in front of
    // anything and its conversion applied.
    if (word.empty())
        return false;
    // The test for the terminator comes first, so a text shorter than the word ends the comparison
    // before anything behind it is read.
    for (size_t i = 0; i < word.size(); ++i)
        if (!p[i] || FoldCase(p[i]) != FoldCase(word[i]))
            return false;
    return true;
}

// Matches a prefix, without asking for a word boundary; the callers refuse whatever is left over.
bool ConsumeWord(const wchar_t*& p, std::wstring_view word)
{
    if (!MatchesWord(p, word))
        return false;
    p += word.size();
    return true;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A run of digits with at most one "." and at least one digit, and an exponent as the C-locale
// number reading takes it ("1e30"): without it such a text read as no length at all, 0, and a
// field typed far past its range fell to 0 where it is clamped to its limit.
bool ParseDecimal(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    int digits = 0, points = 0;
    for (; IsDigit(*p) || *p == L'.'; ++p)
        (*p == L'.' ? points : digits)++;
    if (digits == 0 || points > 1)
        return false;
    // The exponent counts only when a digit follows the e, directly or after a sign. In "5e" the
    // number ends before the e, which is left for the unit to match.
    if ((*p == L'e' || *p == L'E') && (IsDigit(p[1]) || ((p[1] == L'+' || p[1] == L'-') && IsDigit(p[2])))) {
        p += IsDigit(p[1]) ? 1 : 2;
        while (IsDigit(*p))
            ++p;
    }
    // Past the float range the value stays the largest float, which every range clamps.
    const double number = ReadLeadingNumber(std::wstring_view(cursor, static_cast<size_t>(p - cursor)));
    value = static_cast<float>(std::min(number, static_cast<double>(std::numeric_limits<float>::max())));
    cursor = p;
    return true;
}

// After the number of a grammar: blanks, an optional "/s" (a speed), blanks, the end.
bool EndsAfterOptionalPerSecond(const wchar_t*& p)
{
    // Moves p even when it then returns false, so callers pass their working copy and not the
    // caller's cursor.
    SkipBlanks(p);
    if (p[0] == L'/' && p[1] == L's')
        p += 2;
    SkipBlanks(p);
    return *p == 0;
}

// The sign is optional: without one sign is 1, and the result is true in every case.
bool ReadSign(const wchar_t*& p, float& sign)
{
    SkipBlanks(p);
    sign = 1;
    if (*p == L'+') {
        ++p;
    } else if (*p == L'-') {
        sign = -1;
        ++p;
    }
    return true;
}

// A number and then, after blanks, a word and the end of the text.
bool ParseNumberWithWord(const wchar_t*& cursor, std::wstring_view word, float& value)
{
    const wchar_t* p = cursor;
    float number = 0;
    if (!ParseNumber(p, number))
        return false;
    SkipBlanks(p);
    if (!ConsumeWord(p, word))
        return false;
    SkipBlanks(p);
    if (*p)
        return false;
    value = number;
    cursor = p;
    return true;
}

} // namespace

bool ParseFraction(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    float numerator = 0, denominator = 0;
    SkipBlanks(p);
    // Works on the copy p and writes value and cursor only at the end, so a failed try leaves the
    // caller free to read the same text another way.
    if (!ParseDecimal(p, numerator))
        return false;
    SkipBlanks(p);
    if (*p != L'/')
        return false;
    ++p;
    SkipBlanks(p);
    if (!ParseDecimal(p, denominator))
        return false;
    // A denominator of practically zero makes the fraction 0 instead of infinite, and the text
    // still counts as read.
    value = std::fabs(denominator) < 1e-5f ? 0 : numerator / denominator;
    cursor = p;
    return true;
}

bool ParseNumber(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    SkipBlanks(p);
    // The fraction is tried first, because the plain number reader would take the 1 of "1/2" and
    // leave "/2" behind. For "5 1/2" this try fails at the second number, 5 is read as the whole
    // part, and the fraction after it makes 5.5.
    if (ParseFraction(p, value)) {
        cursor = p;
        return true;
    }
    float whole = 0;
    if (!ParseDecimal(p, whole))
        return false;
    float fraction = 0;
    if (ParseFraction(p, fraction))
        whole += fraction; // a mixed number: 5 1/2
    value = whole;
    cursor = p;
    return true;
}

bool ParseFeetPart(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    float feet = 0;
    SkipBlanks(p);
    if (!ParseNumber(p, feet))
        return false;
    // Remembers whether the text ended right at the number, the one case in which a number without
    // a mark is feet: "6" gives 72 inches. With other text behind it, as in 6", the part fails and
    // the caller tries inches.
    const bool numberEndsText = *p == 0;
    SkipBlanks(p);
    // A dash serves as a foot mark too, so "5-6" is 5 feet 6 inches, 66 in all.
    if (*p == L'\'' || *p == L'`' || *p == L'-') {
        ++p;
    } else if (!ConsumeWord(p, LoadStr(9920))) {
        if (!numberEndsText)
            return false;
        value = feet * 12; // a bare number is feet
        cursor = p;
        return true;
    }
    SkipBlanks(p);
    if (*p == L'-')
        ++p; // the dash between feet and inches
    SkipBlanks(p);
    // The "/s" of a speed in feet alone, such as 10'/s, is consumed here, since no inches follow
    // to take it.
    if (p[0] == L'/' && p[1] == L's')
        p += 2;
    value = feet * 12;
    cursor = p;
    return true;
}

// Must reach the end of the text. The inch mark and the unit word are both optional, so the 6 of
// 5'6 is read as inches as well.
bool ParseInchesPart(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    float inches = 0;
    SkipBlanks(p);
    if (!ParseNumber(p, inches))
        return false;
    SkipBlanks(p);
    if (*p == L'"')
        ++p;
    SkipBlanks(p);
    ConsumeWord(p, LoadStr(9921));
    if (!EndsAfterOptionalPerSecond(p))
        return false;
    value = inches;
    cursor = p;
    return true;
}

// Tries feet with optional inches, then inches alone, then the two speed units. The sign stands
// before the whole measure and applies to the sum: -5'6" is -(60 + 6) = -66.
bool ParseImperialMeasure(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    float sign = 1, result = 0;
    ReadSign(p, sign);
    if (ParseFeetPart(p, result)) {
        float inches = 0;
        if (ParseInchesPart(p, inches))
            result += inches;
    } else if (!ParseInchesPart(p, result)) {
        // The failed tries above have not moved p, so the speeds start from the same number. Both
        // come out in inches per second: 60 mph is 60 * 63360 / 3600 = 1056, and 100 kph is about
        // 1093.6.
        float speed = 0;
        if (ParseNumberWithWord(p, L"mph", speed))
            result = speed * 5280.0f * 12.0f / 3600.0f;
        else if (ParseNumberWithWord(p, L"kph", speed))
            result = speed * 10.936133f;
        else
            return false;
    }
    SkipBlanks(p);
    // Also catches feet followed by something that is no inch part: the inches fail quietly above,
    // and the leftover text refuses the whole measure here.
    if (*p)
        return false;
    value = result * sign;
    cursor = p;
    return true;
}

bool ParseMetricMeasure(const wchar_t*& cursor, float& value)
{
    const wchar_t* p = cursor;
    float sign = 1, number = 0;
    ReadSign(p, sign);
    if (!ParseNumber(p, number))
        return false;
    // Starts from metres, 39.37 inches each, and limits the product in double before it is
    // narrowed to float.
    float inches = static_cast<float>(std::min(number * 39.37007874015748,
                                               static_cast<double>(std::numeric_limits<float>::max())));
    SkipBlanks(p);
    // Words match as prefixes, so the longer unit names have to be tried before the metre: a metre
    // text of "m" would also match the start of "mm". With no unit at all the number is metres.
    if (ConsumeWord(p, LoadStr(9917)))
        inches /= 1000;
    else if (ConsumeWord(p, LoadStr(9918)))
        inches /= 100;
    else
        ConsumeWord(p, LoadStr(9919));
    if (!EndsAfterOptionalPerSecond(p))
        return false;
    value = inches * sign;
    cursor = p;
    return true;
}

float ParseLength(std::wstring_view text)
{
    const std::wstring copy(text); // the grammars read up to the terminator
    const bool metric = UsesMetricUnits();
    float value = 0;
    const wchar_t* p = copy.c_str();
    // A length past the float range (feet of 1e38) is the largest one, never infinite.
    constexpr float most = std::numeric_limits<float>::max();
    // The preferred system goes first because a bare number fits both grammars: "2" is 2 feet, 24
    // inches, under imperial units and 2 m, about 78.74 inches, under metric. The other grammar
    // still reads a text that names its own unit.
    if (metric ? ParseMetricMeasure(p, value) : ParseImperialMeasure(p, value))
        return std::clamp(value, -most, most);
    p = copy.c_str();
    if (metric ? ParseImperialMeasure(p, value) : ParseMetricMeasure(p, value))
        return std::clamp(value, -most, most);
    return 0;
}

float ParseValue(int kind, std::wstring_view text)
{
    switch (kind) {
    case kValuePlain: case kValueAngle: case kValueAngularSpeed: case kValueTime:
    case kValuePercent: case kValueArea: case kValueVolume: case kValueKelvin:
    case kValueFiveHundredths:
        // These kinds take the leading number as it stands, without converting it and without
        // looking at any unit behind it.
        return static_cast<float>(ReadLeadingNumber(text));
    case kValueLength: case kValueSmallLength: case kValueSpeedInches:
        return ParseLength(text);
    case kValueSpeedFeet:
        // ParseLength answers in inches per second, while this kind is stored in feet per second.
        return ParseLength(text) / 12;
    default:
        return 0;
    }
}

float ParseAge(std::wstring_view text)
{
    // Takes the leading number as years until a marker says otherwise, so a bare "2" is 24 months.
    float months = static_cast<float>(ReadLeadingNumber(text)) * 12;
    const std::wstring& yearMarker = LoadStr(9902);
    const std::wstring& monthMarker = LoadStr(9905);
    auto passedOver = [](wchar_t c) { return (c >= L'0' && c <= L'9') || IsWideSpace(c) || c == L'.'; };
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (passedOver(c))
            continue;
        // Only the first letter of the marker is compared, and its case matters. The rest of the
        // word is skipped and the number behind it added as months: with "y" as the marker, "2y 6"
        // gives 24 + 6 = 30.
        if (!yearMarker.empty() && c == yearMarker[0]) {
            size_t j = i + 1;
            while (j < text.size() && !passedOver(text[j]))
                ++j;
            months += static_cast<float>(ReadLeadingNumber(text.substr(j)));
            break;
        }
        if (!monthMarker.empty() && c == monthMarker[0]) {
            months /= 12; // the number was months
            break;
        }
    }
    return months;
}

float ParseBearing(std::wstring_view text)
{
    auto letter = [](uint32_t id) {
        const std::wstring& t = LoadStr(id);
        return t.empty() ? L'\0' : static_cast<wchar_t>(std::towupper(t[0]));
    };
    const wchar_t north = letter(9922), south = letter(9923), east = letter(9924), west = letter(9925);
    auto upper = [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); };

    size_t i = 0;
    auto skipSpaces = [&](bool tabsToo) {
        while (i < text.size() && (text[i] == L' ' || (tabsToo && text[i] == L'\t')))
            ++i;
    };
    skipSpaces(true);
    // A bearing has to start with the letter for north or south, in either case; anything else
    // gives 0.
    if (i >= text.size() || (upper(text[i]) != north && upper(text[i]) != south))
        return 0;
    const bool isNorth = upper(text[i++]) == north;

    float parts[3] = {0, 0, 0};
    bool set[3] = {false, false, false};
    // Reads up to three numbers. One with a degree, minute or second mark goes into its own slot,
    // and one without a mark takes the first free slot, so "N 45 30 E" is 45 degrees 30 minutes,
    // the same as with marks.
    for (int n = 0; n < 3; ++n) {
        skipSpaces(false);
        size_t end = i, digits = 0, points = 0;
        for (; end < text.size() && ((text[end] >= L'0' && text[end] <= L'9') || text[end] == L'.'); ++end)
            (text[end] == L'.' ? points : digits)++;
        if (digits == 0 || points > 1)
            break;
        const float value = std::clamp(static_cast<float>(ReadLeadingNumber(text.substr(i, end - i))), 0.0f, 359.99f);
        i = end;
        const wchar_t next = i < text.size() ? text[i] : L'\0';
        const int marked = next == kDegreeMark ? 0 : next == L'\'' ? 1 : next == L'"' ? 2 : -1;
        if (marked >= 0) {
            parts[marked] = value;
            set[marked] = true;
            ++i;
            continue;
        }
        const bool isSpace = next == L' ';
        // An unmarked number has to be followed by a space, the end or a side letter; otherwise it
        // is dropped and the reading stops.
        if (!isSpace && next != L'\0' && upper(next) != east && upper(next) != west)
            break;
        for (int k = 0; k < 3; ++k)
            if (!set[k]) {
                parts[k] = value;
                set[k] = true;
                break;
            }
        if (!isSpace)
            break;
        ++i;
    }
    skipSpaces(true);
    const wchar_t side = i < text.size() ? upper(text[i]) : L'\0';
    // The test of side itself keeps the end of the text (0) from matching a side whose string is
    // empty and whose letter is therefore 0 too.
    const bool isEast = side == east && side, isWest = side == west && side;

    const float r = parts[0] + parts[1] / 60 + parts[2] / 3600;
    float result;
    // Back to a full-circle angle from north through east: N 45 W gives 315, S 30 E gives 150 and
    // S 30 W gives 210. South without a side counts as west, and a north angle above 90 is kept as
    // it is, even with west.
    if (isNorth)
        result = isWest && r <= 90 ? 360 - r : r;
    else
        result = isEast ? 180 - r : 180 + r;
    // Brings the result into 0 up to but not including 360, so that N 0 W, 360 at first, becomes
    // 0.
    while (result < 0)
        result += 360;
    while (result >= 360)
        result -= 360;
    return result;
}

// Needed before ParseLength, which takes a bare number as feet or metres: under imperial units "5"
// would be 60 inches, but with the mark added it is 5. The text is not checked for a number, so an
// empty one receives the unit as well.
void AppendDefaultLengthUnit(std::wstring& text)
{
    const std::wstring& centimetres = LoadStr(9918);
    const std::wstring marks = L"'\"" + centimetres;
    // Looks for any single character of the marks, not for the whole unit name, so one letter of
    // it is enough to leave the text alone.
    if (text.find_first_of(marks) != std::wstring::npos)
        return;
    text += UsesMetricUnits() ? centimetres : L"\"";
}

// The page set-up names its paper lengths so; the rule is the one of every typed length.
void AppendDefaultPaperUnit(std::wstring& text) { AppendDefaultLengthUnit(text); }
