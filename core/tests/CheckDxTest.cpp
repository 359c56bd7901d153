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

TEST_F(CheckDxTest, FailureIsLoggedAndEndsTheProgram)
{
    // Forked without exec, so the child writes the log file this test reads.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(CheckDx(int32_t(0x8007000Eu), "/src/render/geom.cpp", 42), ::testing::ExitedWithCode(1),
                "Your video card reported an error");
    const std::wstring log = ReadLogText();
    EXPECT_NE(log.find(L"DirectX call failed: 8007000EH Not enough memory resources are available to complete this "
                       L"operation. (/src/render/geom.cpp, 42)\r\n"),
              std::wstring::npos)
        << WideToUtf8(log);
}
