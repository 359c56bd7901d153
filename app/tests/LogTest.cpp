#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/tests/LogFixture.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/profile/tests/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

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

// A link planted at the log's name is replaced by the new log, never written through, whether the
// run starts fresh or after a restart.
TEST_F(LogTest, ALinkAtTheLogsNameLeavesItsTargetAlone)
{
    const std::filesystem::path outside = Home() / "outside.txt";
    std::ofstream(outside) << "keep me";
    for (const bool afterRestart : {false, true}) {
        App::CloseLogFile();
        std::filesystem::remove(App::LogFilePath());
        std::filesystem::create_symlink(outside, App::LogFilePath());
        App::OpenLogFile(afterRestart);
        App::Log("a run");
        App::FlushLog();
        EXPECT_FALSE(std::filesystem::is_symlink(App::LogFilePath())) << afterRestart;
        EXPECT_NE(ReadLogText().find(L"a run"), std::wstring::npos) << afterRestart;
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me") << afterRestart;
    }
}

TEST_F(LogTest, SilentWhileShuttingDown)
{
    App::SetShuttingDown(true);
    App::Log("not written");
    App::SetShuttingDown(false);
    EXPECT_EQ(ReadLogText().find(L"not written"), std::wstring::npos);
}

// Every layer logs through core; its lines land in this file framed like App's own, and only
// formatted messages fall silent while the program ends.
TEST_F(LogTest, CoreLinesLandAsFramedLines)
{
    Log("Matrix %s", "is non-invertable");
    WriteLogLine(L"100% done");
    App::SetShuttingDown(true);
    Log("not written");
    WriteLogLine(L"written while ending");
    App::SetShuttingDown(false);
    const std::wstring text = ReadLogText();
    std::wregex lines(LR"(^\[Frame 0\] \d\d:\d\d:\d\d Matrix is non-invertable\r\n)"
                      LR"(\[Frame 0\] \d\d:\d\d:\d\d 100% done\r\n)"
                      LR"(\[Frame 0\] \d\d:\d\d:\d\d written while ending\r\n$)");
    EXPECT_TRUE(std::regex_match(text, lines)) << WideToUtf8(text);
}

// A disk that fills while the program runs: what the log could not take waits in memory, the
// file never ends within a line, and once there is room again every line follows in order.
TEST_F(LogTest, LinesAFullDiskRefusedFollowOnceThereIsRoom)
{
    App::Log("before the disk filled");
    const uintmax_t before = std::filesystem::file_size(App::LogFilePath());
    const pid_t child = fork();
    if (child == 0) {
        // Room for part of the next line only.
        const rlim_t was = LimitFileSizes(before + 11);
        App::Log("Error writing /home/a.swd. The file may be in use or the disk may be full.");
        App::Log("a second line while full");
        int fault = 0;
        if (std::filesystem::file_size(App::LogFilePath()) != before)
            fault |= 1;
        LimitFileSizes(was);
        App::Log("room again");
        App::CloseLogFile();
        _exit(fault);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the log ended within a line while the disk was full";
    const std::vector<std::wstring> lines = LogLines();
    ASSERT_GE(lines.size(), 4u) << WideToUtf8(ReadLogText());
    const std::wstring expected[] = {L"before the disk filled",
                                     L"Error writing /home/a.swd. The file may be in use or the disk may be full.",
                                     L"a second line while full", L"room again"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[lines.size() - 4 + i].ends_with(expected[i])) << WideToUtf8(lines[lines.size() - 4 + i]);
    EXPECT_EQ(ReadLogBytes().size() % 2, 0u);
}
