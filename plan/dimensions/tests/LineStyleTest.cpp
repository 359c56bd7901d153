#include "core/LineStyle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase
{
    const wchar_t* text;
    LineStyle expected; // parsed over the default style
};

TEST(LineStyle, ParseTakesOnlyFieldsInRange)
{
    const ParseCase cases[] = {
        {L"2,3.5,0,C4278255360", {2, 3.5f, 0, 0xFF00FF00}},
        {L"6,-1,3,C0", {}},
        {L"-1,-1.0000,-1,C0", {}}, // the all-mixed dialog result
        {L"1,100,1,C4278190080", {1, 72.0f, 1, 0xFF000000}},
        {L"1,0.01,1,C4278190080", {1, 0.1f, 1, 0xFF000000}},
        {L"1,0,1,C1", {1, 0.1f, 1, 0xFF000001}},    // zero width kept; colour made opaque
        {L"1,0.1,1,255", {1, 0.1f, 1, 0xFFFF0000}}, // legacy 0xRRGGBB: blue
        {L"1,0.1,1,c255", {}},                      // lower-case c reads as 0
        {L"3,2,2", {}},                             // three fields
        {L"3,2,2,C1,5", {}},                        // five fields
        {L"", {}},
        {L"  4 ,  2.5 , 2 , C255 ", {4, 2.5f, 2, 0xFF0000FF}},
        {L"abc,2,1,C0", {0, 2.0f, 1, 0xFF000000}}, // letters read as 0, which is in range
        {L"1,nonsense,1,", {}},
        {L"1,1,1,C8589934593", {1, 1.0f, 1, 0xFF000001}}, // low 32 bits of a 64-bit number
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        LineStyle style;
        style.Parse(c.text);
        EXPECT_EQ(style.type, c.expected.type);
        EXPECT_FLOAT_EQ(style.width, c.expected.width);
        EXPECT_EQ(style.corner, c.expected.corner);
        EXPECT_EQ(style.color, c.expected.color);
    }
}

TEST(LineStyle, FormatRoundTrips)
{
    EXPECT_EQ(LineStyle().Format(), L"1,0.1000,1,C4278190080");
    const LineStyle style{3, 1.25f, 2, 0xFF0000FF};
    EXPECT_EQ(style.Format(), L"3,1.2500,2,C4278190335");
    LineStyle back{0, 9.0f, 0, 0xFF123456};
    back.Parse(style.Format());
    EXPECT_EQ(back.type, 3);
    EXPECT_FLOAT_EQ(back.width, 1.25f);
    EXPECT_EQ(back.corner, 2);
    EXPECT_EQ(back.color, 0xFF0000FFu);
}

} // namespace
