/*
 * Converts between UTF-8, UTF-16 and wide text that holds one code point per wchar_t. UTF-8
 * decoding and both encoders share IsValidScalar, so surrogates and values past U+10FFFF come out
 * as U+FFFD rather than as malformed output. Utf8ToWide and IsValidUtf8 both step through
 * DecodeUtf8 and therefore agree on what is malformed. Utf16Length and Utf16Prefix count without
 * converting, by the same unit sizes that WideToUtf16 produces.
 */
#include "core/TextConv.h"

#include <cstdint>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidScalar(char32_t c)
{
    return c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
}

// What one step of UTF-8 decoding found at a position.
enum class Utf8Step
{
    Char,   // a well-formed character of `length` bytes
    Bad,    // a malformed byte: skip 1 byte
    CutOff, // a sequence cut off by the end of the text
};

// Decodes the character at s[i]: rejects stray continuation bytes, overlong forms, surrogates
// and values beyond U+10FFFF.
Utf8Step DecodeUtf8(std::string_view s, size_t i, char32_t& c, size_t& length)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t extra;
    if (b < 0x80) {
        c = b;
        length = 1;
        return Utf8Step::Char;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        return Utf8Step::Bad;
    }
    // Checked before any continuation byte is read, so the loop below stays inside s.
    if (i + extra >= s.size())
        return Utf8Step::CutOff;
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80)
            return Utf8Step::Bad;
        c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms decode to a value that a shorter sequence could hold: C0 80 gives 0, below
    // the 0x80 minimum for two bytes. ED A0 80 gives 0xD800 and fails as a surrogate.
    if (c < kMinForLength[extra] || !IsValidScalar(c))
        return Utf8Step::Bad;
    length = extra + 1;
    return Utf8Step::Char;
}
} // namespace

std::wstring Utf8ToWide(std::string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t c = 0;
        // DecodeUtf8 sets length only for a well-formed character, so this 1 is the step past a
        // bad byte: E2 28 A1 becomes U+FFFD, '(' and U+FFFD.
        size_t length = 1;
        const Utf8Step step = DecodeUtf8(s, i, c, length);
        out += static_cast<wchar_t>(step == Utf8Step::Char ? c : kReplacement);
        // One replacement stands for the whole cut-off tail, so the loop ends here instead of
        // visiting its bytes.
        if (step == Utf8Step::CutOff)
            break;
        i += length;
    }
    return out;
}

bool IsValidUtf8(std::string_view s)
{
    char32_t c;
    size_t length = 1;
    for (size_t i = 0; i < s.size(); i += length)
        if (DecodeUtf8(s, i, c, length) != Utf8Step::Char)
            return false;
    return true;
}

std::string WideToUtf8(std::wstring_view s)
{
    std::string out;
    out.reserve(s.size());
    for (wchar_t w : s) {
        char32_t c = static_cast<char32_t>(w);
        AppendUtf8(out, IsValidScalar(c) ? c : kReplacement);
    }
    return out;
}

std::u16string WideToUtf16(std::wstring_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (wchar_t w : s) {
        char32_t c = static_cast<char32_t>(w);
        if (!IsValidScalar(c))
            c = kReplacement;
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten
            // bits, 0x200, give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (c >> 10));
            out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // The bound on i + 1 comes before the read, so a high surrogate at the very end is not
        // paired and falls to the replacement branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += static_cast<wchar_t>(kReplacement);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

std::wstring Utf16LeBytesToWide(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return Utf16ToWide(units);
}

namespace {
// Values past U+10FFFF count as one unit because WideToUtf16 writes them as U+FFFD.
size_t Utf16Units(wchar_t w) { return static_cast<char32_t>(w) >= 0x10000 && static_cast<char32_t>(w) < 0x110000 ? 2 : 1; }
} // namespace

size_t Utf16Length(std::wstring_view s)
{
    size_t n = 0;
    for (wchar_t w : s)
        n += Utf16Units(w);
    return n;
}

std::wstring_view Utf16Prefix(std::wstring_view s, size_t units)
{
    size_t i = 0;
    // n grows before the comparison, so a character that does not fit whole is left out: with
    // units 2, 'a' followed by U+1F600 reaches 3 at the second character and only 'a' is returned.
    for (size_t n = 0; i < s.size() && (n += Utf16Units(s[i])) <= units; ++i) {
    }
    return s.substr(0, i);
}
