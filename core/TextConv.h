#pragma once

#include <string>
#include <string_view>

// Wide text is std::wstring (UTF-32 in memory). It becomes UTF-16 only where bytes are read or
// written, and 8-bit text is UTF-8. Invalid input never fails: bad sequences become U+FFFD.
// These convert text of the program's own (memory, the profile, our resource files); 8-bit text
// read from outside files, which may be in the Windows code page, goes through AnsiToWide
// (document/AnsiText.h).
std::wstring Utf8ToWide(std::string_view text);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or cut-off sequences),
// that is whether Utf8ToWide reads them without a replacement character of its own.
bool IsValidUtf8(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);
// UTF-16LE bytes as they lie in a file or on the clipboard; an odd last byte is dropped.
std::wstring Utf16LeBytesToWide(std::string_view bytes);
// Number of UTF-16 code units the text takes (characters above U+FFFF count twice).
size_t Utf16Length(std::wstring_view text);
// The longest start of the text that takes at most units UTF-16 code units: a cut there never
// falls inside a surrogate pair.
std::wstring_view Utf16Prefix(std::wstring_view text, size_t units);
