#pragma once

#include <string>
#include <string_view>

// Wide text is std::wstring (UTF-32 in memory). It becomes UTF-16 only where bytes are read or
// written, and 8-bit text is UTF-8. Invalid input never fails: bad sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);
// Number of UTF-16 code units the text takes (characters above U+FFFF count twice).
size_t Utf16Length(std::wstring_view text);
