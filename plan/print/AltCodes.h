#pragma once

// Characters typed as Alt plus number-pad digits, as the rich-text dialog takes them: codes 1 to
// 31 are the pictures code page 437 shows for them, other codes a byte of code page 437, or of
// code page 1252 when the first digit is 0. The tables are our own, so the result does not
// depend on the machine's locale.
#include <string_view>

// The character for the typed digits (the number modulo 256); 0 for code 0 or no digits.
wchar_t AltCodeCharacter(std::wstring_view digits);
