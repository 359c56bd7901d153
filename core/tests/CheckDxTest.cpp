#include "core/CheckDx.h"

#include "app/App.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

TEST(HResultText, CodeAndItsText)
{
    EXPECT_EQ(HResultText(0), L"");
    EXPECT_EQ(HResultText(1), L"");
    EXPECT_EQ(HResultText(int32_t(0x8007000Eu)),
              L"8007000EH Not enough memory resources are available to complete this operation.");
    EXPECT_EQ(HResultText(int32_t(0x80991234u)), L"80991234H");
}

class CheckDxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home.UseAsHome();
        App::SetShuttingDown(false);
        App::OpenLogFile();
    }
    void TearDown() override { App::CloseLogFile(); }
    std::wstring Log()
    {
        App::FlushLog();
        std::ifstream in(App::LogFilePath(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::u16string units(bytes.size() > 2 ? (bytes.size() - 2) / 2 : 0, u'\0');
        if (!units.empty())
            std::memcpy(units.data(), bytes.data() + 2, units.size() * 2);
        return Utf16ToWide(units);
    }
    TempFolder m_home;
};

TEST_F(CheckDxTest, SuccessLogsNothing)
{
    CheckDx(0, "device.cpp", 10);
    CheckDx(1, "device.cpp", 11);
    EXPECT_EQ(Log(), L"");
}

TEST_F(CheckDxTest, FailureIsLoggedAndEndsTheProgram)
{
    // Forked without exec, so the child writes the log file this test reads.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(CheckDx(int32_t(0x8007000Eu), "/src/render/geom.cpp", 42), ::testing::ExitedWithCode(1),
                "Your video card reported an error");
    const std::wstring log = Log();
    EXPECT_NE(log.find(L"DirectX call failed: 8007000EH Not enough memory resources are available to complete this "
                       L"operation. (/src/render/geom.cpp, 42)\r\n"),
              std::wstring::npos)
        << WideToUtf8(log);
}
