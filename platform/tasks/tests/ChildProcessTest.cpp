// Work in a child process: its answer comes back, and a child that hangs or takes all the memory
// is ended while this process goes on.
#include "platform/tasks/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

TEST(ChildProcess, AnswersComeBackAndStuckOrGreedyChildrenAreEnded)
{
    EXPECT_EQ(RunInChildProcess([] { return true; }, 5000, size_t(1) << 30), ChildResult::Done);
    EXPECT_EQ(RunInChildProcess([] { return false; }, 5000, size_t(1) << 30), ChildResult::Failed);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunInChildProcess(
                  [] {
                      for (;;)
                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                      return true;
                  },
                  300, size_t(1) << 30),
              ChildResult::TimedOut);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(3));

    // Past the memory limit the allocation fails inside the child, not here.
    const ChildResult greedy = RunInChildProcess(
        [] {
            std::vector<char*> blocks;
            for (int i = 0; i < 64; ++i) {
                char* block = static_cast<char*>(std::malloc(size_t(64) << 20));
                if (!block)
                    std::abort();
                std::memset(block, 1, size_t(64) << 20);
                blocks.push_back(block);
            }
            return true;
        },
        5000, size_t(512) << 20);
    EXPECT_EQ(greedy, ChildResult::Crashed);
    // This process is unharmed and can start more children.
    EXPECT_EQ(RunInChildProcess([] { return true; }, 5000, size_t(1) << 30), ChildResult::Done);
}
