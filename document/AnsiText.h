#pragma once

// 8-bit text of files ("ANSI" text). Written as UTF-8, the 8-bit text of this system; read as
// UTF-8 when the bytes are valid UTF-8, else as Windows-1252, the code page of such files made
// on Windows.
#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
