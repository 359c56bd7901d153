/*
 * Maps one character to lower case by code-point arithmetic; the header's equality and ordering
 * both go through it, so they agree on which letters match.
 */
#include "core/TextCompare.h"

wchar_t FoldCase(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<wchar_t>(c + 32);
    if (c >= 0x100 && c <= 0x17E) {
        if (c == 0x178)
            return 0xFF;
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        const bool upper = oddUpper ? (c & 1) : !(c & 1);
        // These four have no partner in the next code point; 0x130, being even, would otherwise
        // become 0x131.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149)
            return c;
        return upper ? static_cast<wchar_t>(c + 1) : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return static_cast<wchar_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<wchar_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<wchar_t>(c + 80);
    return c;
}
