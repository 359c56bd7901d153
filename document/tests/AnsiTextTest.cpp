#include "document/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

// Text of 8-bit files: UTF-8 when every byte sequence is well-formed, else the Windows code
// page as a whole, never a mix of the two.
TEST(AnsiText, WellFormedUtf8OrWindows1252)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring wide;
    };
    const Case cases[] = {
        {"utf-8", "Caf\xC3\xA9 \xE2\x82\xAC", L"Caf\u00E9 \u20AC"},
        {"windows-1252", "Caf\xE9 \x80 \x96", L"Caf\u00E9 \u20AC \u2013"},
        {"mixed goes by the code page", "\xC3\xA9\xE9", L"\u00C3\u00A9\u00E9"},
        {"overlong form is not utf-8", "\xC0\xAF", L"\u00C0\u00AF"},
        {"unassigned code page byte", "\x81", L"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiToWide(c.bytes), c.wide) << c.name;
    EXPECT_EQ(WideToAnsi(L"Caf\u00E9"), "Caf\xC3\xA9");
}
