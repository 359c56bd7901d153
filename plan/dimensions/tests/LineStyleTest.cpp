#include "plan/dimensions/LineStyle.h"

#include <gtest/gtest.h>

TEST(LineStyle, TextFormRoundTripsAndKeepsFieldsOutOfRange)
{
    LineStyle style;
    style.Parse(L"2,3.5,1,C16711680");
    EXPECT_EQ(style.style, 2);
    EXPECT_FLOAT_EQ(style.width, 3.5f);
    EXPECT_EQ(style.kind, 1);
    EXPECT_EQ(style.colour, 0xFFFF0000u);
    EXPECT_EQ(style.Format(), L"2,3.5000,1,C4294901760");

    style.Parse(L"6,0,3,C0");
    EXPECT_EQ(style.style, 2);
    EXPECT_FLOAT_EQ(style.width, 3.5f);
    EXPECT_EQ(style.kind, 1);
    style.Parse(L"1,100,0");
    EXPECT_FLOAT_EQ(style.width, 72.0f);
    style.Parse(L"1,0.01,0");
    EXPECT_FLOAT_EQ(style.width, 0.1f);
}
