#include "app/App.h"
#include "app/FrameTiming.h"
#include "core/TextConv.h"
#include "core/tests/LogFixture.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <cstring>

namespace {
class LogTest : public LogFixture
{
};
} // namespace

TEST_F(LogTest, FreshLogStartsWithBomAndFramedLines)
{
    FrameCount = 42;
    App::Log("Opened %s with %d objects", "garden.swd", 7);
    EXPECT_TRUE(LogHasByteOrderMark());
    const std::wstring text = ReadLogText();
    std::wregex line(LR"(^\[Frame 42\] \d\d:\d\d:\d\d Opened garden\.swd with 7 objects\r\n$)");
    EXPECT_TRUE(std::regex_match(text, line)) << WideToUtf8(text);
    FrameCount = 0;
}

TEST_F(LogTest, LongMessagesAreCutAt4095Characters)
{
    const std::string message(5000, 'x');
    App::Log("%s", message.c_str());
    const std::wstring text = ReadLogText();
    const size_t body = text.find(L"x");
    ASSERT_NE(body, std::wstring::npos);
    EXPECT_EQ(text.size() - body - 2, 4095u);
}

TEST_F(LogTest, RecoveryRestartAppendsWithoutSecondBom)
{
    App::Log("first run");
    App::OpenLogFile(true);
    App::Log("second run");
    const std::wstring text = ReadLogText();
    EXPECT_NE(text.find(L"first run"), std::wstring::npos);
    EXPECT_NE(text.find(L"second run"), std::wstring::npos);
    EXPECT_EQ(text.find(L"\xFEFF"), std::wstring::npos);

    // Without an existing file the recovery start creates one, with its mark.
    App::CloseLogFile();
    std::filesystem::remove(App::LogFilePath());
    App::OpenLogFile(true);
    EXPECT_TRUE(LogHasByteOrderMark());
}

TEST_F(LogTest, SilentWhileShuttingDown)
{
    App::SetShuttingDown(true);
    App::Log("not written");
    App::SetShuttingDown(false);
    EXPECT_EQ(ReadLogText().find(L"not written"), std::wstring::npos);
}
