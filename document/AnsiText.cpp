/*
 * Reads 8-bit text by trying UTF-8 on the whole text first and falling back to one wide character
 * per byte; writing goes straight to UTF-8.
 */
#include "document/AnsiText.h"

#include "core/TextConv.h"

namespace {
// Windows-1252 characters 0x80 to 0x9F; the rest of the upper half equals Latin-1.
constexpr wchar_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
} // namespace

std::wstring AnsiToWide(std::string_view text)
{
    if (IsValidUtf8(text))
        return Utf8ToWide(text);
    std::wstring wide;
    wide.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, because a signed char would make upper bytes negative and miss the range test.
        // Byte 0x80 takes entry 0, 0x20AC, while 0xE9 passes through unchanged.
        const unsigned char c = ch;
        wide += c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<wchar_t>(c);
    }
    return wide;
}

std::string WideToAnsi(std::wstring_view text) { return WideToUtf8(text); }
