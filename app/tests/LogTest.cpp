#include "app/App.h"
#include "app/FrameTiming.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <cstring>

namespace {
std::wstring ReadLog(bool* hasBom = nullptr)
{
    App::FlushLog();
    std::ifstream in(App::LogFilePath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    size_t start = 0;
    if (hasBom)
        *hasBom = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        start = 2;
    std::u16string units((bytes.size() - start) / 2, u'\0');
    std::memcpy(units.data(), bytes.data() + start, units.size() * 2);
    return Utf16ToWide(units);
}

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home.UseAsHome();
        App::SetShuttingDown(false);
        App::OpenLogFile();
    }
    void TearDown() override { App::CloseLogFile(); }
    TempFolder m_home;
};
} // namespace

TEST_F(LogTest, FreshLogStartsWithBomAndFramedLines)
{
    FrameCount = 42;
    App::Log("Opened %s with %d objects", "garden.swd", 7);
    bool bom = false;
    const std::wstring text = ReadLog(&bom);
    EXPECT_TRUE(bom);
    std::wregex line(LR"(^\[Frame 42\] \d\d:\d\d:\d\d Opened garden\.swd with 7 objects\r\n$)");
    EXPECT_TRUE(std::regex_match(text, line)) << WideToUtf8(text);
    FrameCount = 0;
}

TEST_F(LogTest, LongMessagesAreCutAt4095Characters)
{
    const std::string message(5000, 'x');
    App::Log("%s", message.c_str());
    const std::wstring text = ReadLog();
    const size_t body = text.find(L"x");
    ASSERT_NE(body, std::wstring::npos);
    EXPECT_EQ(text.size() - body - 2, 4095u);
}

TEST_F(LogTest, RecoveryRestartAppendsWithoutSecondBom)
{
    App::Log("first run");
    App::OpenLogFile(true);
    App::Log("second run");
    const std::wstring text = ReadLog();
    EXPECT_NE(text.find(L"first run"), std::wstring::npos);
    EXPECT_NE(text.find(L"second run"), std::wstring::npos);
    EXPECT_EQ(text.find(L"\xFEFF"), std::wstring::npos);

    // Without an existing file the recovery start creates one, with its mark.
    App::CloseLogFile();
    std::filesystem::remove(App::LogFilePath());
    App::OpenLogFile(true);
    bool bom = false;
    ReadLog(&bom);
    EXPECT_TRUE(bom);
}

TEST_F(LogTest, SilentWhileShuttingDown)
{
    App::SetShuttingDown(true);
    App::Log("not written");
    App::SetShuttingDown(false);
    EXPECT_EQ(ReadLog().find(L"not written"), std::wstring::npos);
}
