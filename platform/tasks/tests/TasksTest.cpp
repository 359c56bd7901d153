/*
 * Starts work through each task helper, then counts or sums what ran, so that lost, repeated or
 * unfinished work shows up as a wrong number.
 */
#include "platform/tasks/CriticalSection.h"
#include "platform/tasks/ParallelFor.h"
#include "platform/tasks/ParallelInvoke.h"
#include "platform/tasks/TaskGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(RunInGroups, RunsEveryJobExactlyOnce)
{
    // Counts up to 21 cover every remainder after the groups of eight; 21 itself runs as 8, 8, 4
    // and 1.
    for (int count = 0; count <= 21; ++count) {
        std::vector<std::atomic<int>> calls(count);
        RunInGroups(count, [&](int i) { calls[i]++; });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(calls[i].load(), 1) << "count " << count << " job " << i;
    }
}

TEST(ParallelFor, CoversTheRangeAndSerialisesThroughTheLock)
{
    CriticalSection lock;
    std::vector<int> seen;
    ParallelFor(3, 1003, [&](int i) {
        // Unlocked, push_back from several threads would race.
        CriticalSectionLock hold(lock);
        seen.push_back(i);
    });
    ASSERT_EQ(seen.size(), 1000u);
    long sum = 0;
    for (int v : seen)
        sum += v;
    // The order of arrival is open, so the size and the sum of 3 to 1002, 502500, are checked
    // instead.
    EXPECT_EQ(sum, (3L + 1002L) * 1000 / 2);
    ParallelFor(5, 5, [&](int) { FAIL(); });
}

TEST(TaskGroup, WaitJoinsEveryTask)
{
    std::atomic<int> done{0};
    TaskGroup group;
    for (int i = 0; i < 50; ++i)
        group.Run([&] { done++; });
    group.Wait();
    EXPECT_EQ(done.load(), 50);
}

TEST(ParallelInvoke, ReturnsOnlyWhenEveryFunctionHasFinished)
{
    std::atomic<int> done[8] = {};
    auto slow = [&](int i) {
        return [&done, i] {
            // The last function sleeps 14 ms, so a return without a join would most likely find
            // its counter still 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * i));
            done[i]++;
        };
    };
    Concurrency::parallel_invoke(slow(0), slow(1), slow(2), slow(3), slow(4), slow(5), slow(6), slow(7));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(done[i].load(), 1) << i;
    int a = 0, b = 0;
    Concurrency::parallel_invoke([&] { a = 1; }, [&] { b = 2; });
    EXPECT_EQ(a + b, 3);
}
