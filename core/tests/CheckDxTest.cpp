#include "core/CheckDx.h"

#include "core/tests/LogFixture.h"

TEST(HResultText, CodeAndItsText)
{
    EXPECT_EQ(HResultText(0), L"");
    EXPECT_EQ(HResultText(1), L"");
    EXPECT_EQ(HResultText(int32_t(0x8007000Eu)),
              L"8007000EH Not enough memory resources are available to complete this operation.");
    EXPECT_EQ(HResultText(int32_t(0x80991234u)), L"80991234H");
}

using CheckDxTest = LogFixture;

TEST_F(CheckDxTest, SuccessLogsNothing)
{
    CheckDx(0, "device.cpp", 10);
    CheckDx(1, "device.cpp", 11);
    EXPECT_EQ(ReadLogText(), L"");
}
