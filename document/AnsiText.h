#pragma once

// 8-bit text of files ("ANSI" text), which may have been made on Windows. Written as UTF-8, the
// 8-bit text of this system; read as UTF-8 when the bytes are well-formed UTF-8 (IsValidUtf8 of
// core/TextConv.h), else as Windows-1252, the code page of such files made on Windows. 8-bit
// text that is ours alone (memory, the profile, our resource files) is plain UTF-8: TextConv.
#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
