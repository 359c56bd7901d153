#include "core/Log.h"

#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

TEST(CoreLog, WithoutASinkLinesAreDropped)
{
    SetLogSink(nullptr);
    Log("nobody listens %d", 1);
    WriteLogLine(L"nor here");
    LogCapture log;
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
