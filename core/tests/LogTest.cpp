#include "core/Log.h"

#include "core/tests/FakeCoreHost.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

TEST(CoreLog, TheNeutralHostDropsLines)
{
    FakeCoreHost neutral;
    ScopedHost<CoreHost> guard(neutral);
    LogCapture log;
    {
        FakeCoreHost silent;
        ScopedHost<CoreHost> inner(silent);
        Log("nobody listens %d", 1);
        WriteLogLine(L"nor here");
    }
    EXPECT_EQ(log.Text(), L"");
}

TEST(CoreLog, MessagesAreFormattedCutAndMutedLinesAreNot)
{
    LogCapture log;
    Log("%s has %d points", "outline", 4);
    Log("%s", std::string(5000, 'x').c_str());
    SetLogMuted(true);
    Log("muted %d", 1);
    WriteLogLine(L"50% finished");
    SetLogMuted(false);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with(L" outline has 4 points"));
    EXPECT_EQ(lines[1].size() - lines[1].find(L'x'), 4095u);
    EXPECT_TRUE(lines[2].ends_with(L" 50% finished"));
}

// Before start-up has set a core host the log cannot ask one (asking would log that it was not
// set): its lines go where a developer starting the program sees them, and nothing ends.
TEST(CoreLog, WithoutACoreHostLinesGoToStandardError)
{
    CoreHost* const host = HostSlot<CoreHost>::Exchange(nullptr);
    testing::internal::CaptureStderr();
    Log("%s before the host", "formatted");
    WriteLogLine(L"finished before the host");
    const std::string written = testing::internal::GetCapturedStderr();
    HostSlot<CoreHost>::Exchange(host);
    EXPECT_EQ(written, "formatted before the host\nfinished before the host\n");
}

// Asking a host that is not set says which layer asked and ends the program, through the
// standard error the log falls back to; the message is not written twice.
TEST(CoreLogDeathTest, AskingTheUnsetCoreHostEndsWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            HostSlot<CoreHost>::Exchange(nullptr);
            TheCoreHost().MetricUnits();
        },
        "^The core layer asked the program before start-up set its host\n$");
}
