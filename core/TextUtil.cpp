/*
 * Holds text helpers, from trimming and number reading to URL escaping and string-table texts.
 * Case-blind comparison goes through FoldCase and UTF-8 work through TextConv, so those rules live
 * in one place. The float writers all end in WriteFloatText, which tries exact integer arithmetic
 * first and falls back to FormatFixed; FloatToText returns a per-thread buffer, whereas the
 * appending functions use a local one.
 */
#include "core/TextUtil.h"

#include "core/PlainFields.h"
#include "core/StringPool.h"
#include "core/StringTable.h"
#include "core/TextConv.h"

#include <charconv>
#include <cmath>
#include <cstring>

bool LessNoCase::operator()(const std::wstring& a, const std::wstring& b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool IsWideSpace(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::wstring_view TrimWide(std::wstring_view text)
{
    while (!text.empty() && IsWideSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWideSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string FormatFixed(double value, int decimals)
{
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and 89 decimals. A request that does not fit makes to_chars fail and yields "0".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

double ReadLeadingNumber(std::wstring_view text, size_t* used)
{
    size_t i = 0;
    while (i < text.size() && IsWideSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    // Only the characters a decimal number can hold are narrowed for the reader.
    std::string ascii;
    for (size_t j = i; j < text.size() && j < i + 380; ++j) {
        const wchar_t c = text[j];
        const bool exponentSign =
            (c == L'+' || c == L'-') && !ascii.empty() && (ascii.back() == 'e' || ascii.back() == 'E');
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'e' || c == L'E' || exponentSign)
            ascii += static_cast<char>(c);
        else
            break;
    }
    double value = 0;
    // from_chars may stop before the end of ascii: "12em" collects "12e" but only "12" is a
    // number, so used is 2. For " -1.5e2x" the value is -150 and used is 7, as the blank and the
    // sign are counted through i.
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::invalid_argument || result.ptr == ascii.data()) {
        if (used)
            *used = 0;
        return 0;
    }
    if (used)
        *used = i + static_cast<size_t>(result.ptr - ascii.data());
    return negative ? -value : value;
}

bool ReadPlainDecimal(const wchar_t*& p, const wchar_t* end, float& value)
{
    return ReadPlainDecimalUnits(p, end, value);
}

std::wstring AsciiToWide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

void ToNarrow(char* destination, const wchar_t* text, size_t size)
{
    if (!destination || size == 0)
        return;
    const std::string utf8 = text ? WideToUtf8(text) : std::string();
    // With size 3, 'a' followed by U+00E9 is the bytes 61 C3 A9: n starts at 2, byte 2 is a
    // continuation byte, so n drops to 1 and only 'a' is copied.
    size_t n = std::min(utf8.size(), size - 1);
    // Back up to the start of a character rather than cut one in two.
    while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(destination, utf8.data(), n);
    destination[n] = 0;
}

void CopyText(wchar_t* destination, const wchar_t* text, size_t size)
{
    if (!destination || size == 0)
        return;
    size_t n = 0;
    // The size test comes before text[n] is read, so at most size - 1 source characters are
    // touched and the terminator has a place.
    if (text)
        while (n + 1 < size && text[n])
            ++n;
    if (n)
        std::wmemcpy(destination, text, n);
    destination[n] = 0;
}

std::wstring ToWide(std::string_view text) { return Utf8ToWide(text); }
std::string ToNarrowString(std::wstring_view text) { return WideToUtf8(text); }

std::wstring EscapeUrl(std::wstring_view text)
{
    constexpr size_t kBuffer = 2083;
    static const wchar_t* hex = L"0123456789ABCDEF";
    std::wstring out;
    bool inTail = false; // the query and the fragment are passed as they are
    for (const wchar_t c : text) {
        if (c == L'?' || c == L'#')
            inTail = true;
        // The percent sign is not listed, so escapes already present pass through unchanged. "a
        // b?c d" becomes "a%20b?c d", and U+00E9 in the path becomes "%C3%A9".
        const bool unsafe = c < 0x21 || c == 0x7F || c == L'"' || c == L'<' || c == L'>' ||
                            c == L'{' || c == L'}' || c == L'|' || c == L'\\' || c == L'^' ||
                            c == L'`' || c == L'[' || c == L']' || c >= 0x80;
        if (inTail || !unsafe) {
            out += c;
            continue;
        }
        for (unsigned char b : WideToUtf8(std::wstring_view(&c, 1))) {
            out += L'%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    if (out.size() >= kBuffer)
        return std::wstring(text);
    return out;
}

// An empty pattern matches at the start of a non-empty text, while an empty text gives null for
// any pattern.
const wchar_t* StrStrNoCase(const wchar_t* text, const wchar_t* pattern)
{
    if (!text || !pattern || !*text)
        return nullptr;
    const size_t patternLength = std::wcslen(pattern);
    for (const wchar_t* p = text; *p; ++p) {
        size_t i = 0;
        while (i < patternLength && p[i] && FoldCase(p[i]) == FoldCase(pattern[i]))
            ++i;
        if (i == patternLength)
            return p;
    }
    return nullptr;
}

namespace {

// Copies the format with "%%" as "%" and its first conversion among `specs` replaced.
std::wstring ReplaceFirstConversion(std::wstring_view format, std::wstring_view specs,
                                    std::wstring_view replacement)
{
    std::wstring out;
    out.reserve(format.size() + replacement.size());
    bool replaced = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L'%') {
                out += L'%';
                ++i;
                continue;
            }
            // The conversion letter must follow the percent sign directly, so "%5d" is copied as
            // it stands. The replacement is not scanned again, so a "%s" inside it stays literal.
            // With 50, "%d%% of %d" becomes "50% of %d".
            if (!replaced && specs.find(format[i + 1]) != std::wstring_view::npos) {
                out += replacement;
                replaced = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

} // namespace

std::wstring FormatWithText(std::wstring_view format, std::wstring_view argument)
{
    return ReplaceFirstConversion(format, L"s", argument);
}

std::wstring FormatWithNumber(std::wstring_view format, long long number)
{
    return ReplaceFirstConversion(format, L"diu", std::to_wstring(number));
}

std::wstring LoadStringWithArg(uint32_t formatId, uint32_t argId)
{
    const std::wstring argument = argId ? StringTable::Text(argId) : std::wstring();
    const std::wstring format = formatId ? StringTable::Text(formatId) : std::wstring();
    return FormatWithText(format, argument);
}

std::wstring GetAppString(uint32_t index) { return GetInternedString(index); }

int FindAppStringIndex(const std::vector<uint32_t>& indices, std::wstring_view text)
{
    for (size_t i = 0; i < indices.size(); ++i)
        if (EqualNoCase(GetInternedString(indices[i]), text))
            return static_cast<int>(i);
    return -1;
}

bool InsertUniqueText(TextSetNoCase& set, const std::wstring& text)
{
    // lower_bound finds the first key not less than text, the only place where a key equal but for
    // case can stand, since both comparisons fold alike. If there is none, the same position
    // serves as the insertion hint; otherwise the spelling already stored is kept.
    const auto it = set.lower_bound(text);
    if (it != set.end() && EqualNoCase(it->first, text))
        return false;
    set.emplace_hint(it, text, text);
    return true;
}

void TrimNumberSuffix(std::wstring& text)
{
    // Removes any mix of digits, '-' and '_' from the end: "Wall_12-3" becomes "Wall", and "123"
    // stops at "1". "Oak 2" leaves a blank at the end, which the second loop removes.
    while (text.size() > 1 &&
           (text.back() == L'-' || text.back() == L'_' || (text.back() >= L'0' && text.back() <= L'9')))
        text.pop_back();
    while (!text.empty() && IsWideSpace(text.back()))
        text.pop_back();
}

namespace {
// FloatToText of a float below 2^20 in magnitude: "%.6f" rounded as printf rounds (to
// nearest, ties to even), worked out from the float's own bits and written without the
// trailing zeros, since the general conversion is most of the time a save takes. 0 for
// anything else, which the general conversion writes.
size_t WriteSixDecimals(float value, wchar_t* out)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    // A biased exponent above 146 means a magnitude of 2^20 or more; 255, which marks infinity and
    // NaN, is caught by the same test.
    if (biased > 127 + 19)
        return 0;
    // value = mantissa * 2^-shift, with shift at least 4.
    const uint64_t mantissa = biased ? (bits & 0x7FFFFFu) | 0x800000u : bits & 0x7FFFFFu;
    const int shift = biased ? 150 - biased : 149;
    const uint64_t scaled = mantissa * 1000000u;  // below 2^44
    uint64_t millionths = 0;
    // scaled is below 2^44, so with a shift of 63 or more the value is far less than half a
    // millionth and rounds to 0; skipping it also keeps the shifts within 64 bits.
    if (shift < 63) {
        millionths = scaled >> shift;
        const uint64_t rest = scaled & ((uint64_t(1) << shift) - 1), half = uint64_t(1) << (shift - 1);
        // A tie goes to the even neighbour: 0.0078125 is 7812.5 millionths and becomes 7812, while
        // 0.0234375 is 23437.5 and becomes 23438.
        if (rest > half || (rest == half && (millionths & 1)))
            ++millionths;
    }
    size_t n = 0;
    if (bits >> 31)
        out[n++] = L'-';
    wchar_t digits[8];
    int count = 0;
    for (uint64_t whole = millionths / 1000000; count == 0 || whole; whole /= 10)
        digits[count++] = static_cast<wchar_t>(L'0' + whole % 10);
    while (count)
        out[n++] = digits[--count];
    uint32_t decimals = static_cast<uint32_t>(millionths % 1000000);
    if (decimals) {
        // count falls by one for each trailing zero removed and so keeps the leading ones: 1.05
        // has decimals 50000, which shrinks to 5 with count 2 and is written as ".05".
        count = 6;
        for (; decimals % 10 == 0; decimals /= 10)
            --count;
        out[n++] = L'.';
        for (int i = count - 1; i >= 0; --i, decimals /= 10)
            out[n + i] = static_cast<wchar_t>(L'0' + decimals % 10);
        n += count;
    }
    return n;
}

size_t WriteFloatText(float value, wchar_t separator, wchar_t* buffer, size_t capacity)
{
    size_t n = WriteSixDecimals(value, buffer);
    // The quick path writes at least one digit, so 0 can only mean that it declined the value.
    if (n == 0) {
        const std::string text = FormatFixed(value, 6);
        n = std::min(text.size(), capacity - 2);
        for (size_t i = 0; i < n; ++i)
            buffer[i] = static_cast<wchar_t>(text[i]);
        // The point stops this loop, so zeros of the whole part survive: "2000000.000000" becomes
        // "2000000".
        while (n > 2 && buffer[n - 1] == L'0')
            --n;
        if (n > 0 && buffer[n - 1] == L'.')
            --n;
    }
    if (separator)
        buffer[n++] = separator;
    buffer[n] = 0;
    return n;
}
} // namespace

const wchar_t* FloatToText(float value, wchar_t separator)
{
    // One buffer per thread: the result stays valid until this thread's next call.
    thread_local wchar_t buffer[128];
    WriteFloatText(value, separator, buffer, std::size(buffer));
    return buffer;
}

void AppendFloatText(std::wstring& text, float value, wchar_t separator)
{
    wchar_t buffer[128];
    text.append(buffer, WriteFloatText(value, separator, buffer, std::size(buffer)));
}

// Values 1 and 2.5 with ';' give "1,2.5;"; a count of 0 gives empty text without a separator.
std::wstring FloatsToText(const float* values, size_t count, wchar_t separator)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        AppendFloatText(text, values[i], i + 1 < count ? L',' : separator);
    return text;
}

std::wstring WidePrintfFormat(std::wstring_view format)
{
    std::wstring out;
    out.reserve(format.size() + 4);
    for (size_t i = 0; i < format.size(); ++i) {
        out += format[i];
        if (format[i] != L'%' || i + 1 >= format.size())
            continue;
        // Both percent signs are consumed together; otherwise "%%s" would be read as a conversion
        // and turn into "%%ls".
        if (format[i + 1] == L'%') {
            out += L'%';
            ++i;
        } else if (format[i + 1] == L's') {
            out += L'l';
        }
    }
    return out;
}
