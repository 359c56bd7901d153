/*
 * Checks UTF-8 decoding with replacement characters, the validity test, and encoding back to the
 * same bytes.
 */
#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextConv, Utf8DecodingReplacesEveryMalformedSequence)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring wide;
        bool valid;
    };
    // A byte that can't belong to a sequence gets its own U+FFFD, while a correct start that is
    // cut off gets one in total. Some literals are split because a hex escape would otherwise take
    // the following "b" as another digit.
    const Case cases[] = {
        {"ascii", "Plan", L"Plan", true},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB3", L"\u00E9\u20AC\U0001F333",
         true},
        {"empty", "", L"", true},
        {"stray continuation",
         "a\x80"
         "b",
         L"a\uFFFDb", false},
        {"overlong",
         "\xC0\xAF"
         "b",
         L"\uFFFD\uFFFDb", false},
        {"surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"broken by a lead byte",
         "\xC3"
         "A",
         L"\uFFFDA", false},
        {"cut off at the end", "ab\xE2\x82", L"ab\uFFFD", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.bytes), c.wide) << c.name;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
        // Replaced bytes are lost, so only valid input can make the round trip.
        if (c.valid) {
            EXPECT_EQ(WideToUtf8(c.wide), c.bytes) << c.name;
        }
    }
}
