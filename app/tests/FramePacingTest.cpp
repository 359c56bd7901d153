// The frame loop's pacing: a picture that a frame without input or work presents unchanged is
// drawn after one, two, then every four seconds until input, work or a change it shows; anything
// else every turn.
#include "app/FramePacing.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Turns of the loop every 10 ms from `from` to `to`, each frame drawn when due, its picture the
// same as the one before when same(t) says so: the times drawn.
std::vector<uint32_t> DrawnBetween(FramePacing& pacing, uint32_t from, uint32_t to, uint64_t serial,
                                   bool busy, bool canRest,
                                   const std::function<bool(uint32_t)>& same)
{
    std::vector<uint32_t> drawn;
    for (uint32_t t = from; t < to; t += 10)
        if (pacing.Due(t, serial, busy, canRest)) {
            pacing.Drawn(t, same(t));
            drawn.push_back(t);
        }
    return drawn;
}

// A picture that changes at every frame, each frame 100 ms long and taking processorMs of
// processor time (0: not told), the loop turning every 10 ms while it waits, up to `to`; the input serial and
// the work at each time as given: the times drawn.
std::vector<uint32_t> MovingFrames(
    FramePacing& pacing, uint32_t to, uint32_t processorMs,
    const std::function<uint64_t(uint32_t)>& serial = [](uint32_t) { return uint64_t(1); },
    const std::function<bool(uint32_t)>& busy = [](uint32_t) { return false; })
{
    std::vector<uint32_t> drawn;
    for (uint32_t t = 0; t < to;) {
        if (pacing.Due(t, serial(t), busy(t), true)) {
            pacing.Drawn(t, false, t + 100, processorMs);
            drawn.push_back(t);
            t += 100;
        } else {
            t += 10;
        }
    }
    return drawn;
}

const auto kAlwaysSame = [](uint32_t) { return true; };
const auto kNeverSame = [](uint32_t) { return false; };

TEST(FramePacing, AStillPictureIsDrawnAfterOneTwoThenEveryFourSeconds)
{
    FramePacing pacing;
    // The first turn counts as input; the frame after it presents the same picture and makes it
    // still: the next frames 1, 2, 4 and 4 seconds after the one before.
    EXPECT_EQ(DrawnBetween(pacing, 0, 12000, 7, false, true, kAlwaysSame),
              (std::vector<uint32_t>{0, 10, 1010, 3010, 7010, 11010}));
}

TEST(FramePacing, AChangeARestFrameShowsDrawsAtFullRateAgain)
{
    FramePacing pacing;
    DrawnBetween(pacing, 0, 1500, 1, false, true, kAlwaysSame); // still from 10, rest frame at 1010
    // The rest frame at 3010 shows light that began to gather: every turn draws while the
    // picture changes (3010 to 3490), then one same present and a rest of one second again.
    const auto drawn = DrawnBetween(pacing, 1500, 5000, 1, false, true,
                                    [](uint32_t t) { return t < 3010 || t >= 3500; });
    EXPECT_EQ(drawn.front(), 3010u);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](uint32_t t) { return t < 3500; }), 49);
    EXPECT_EQ(std::vector<uint32_t>(drawn.end() - 2, drawn.end()),
              (std::vector<uint32_t>{3500, 4500}));
}

TEST(FramePacing, InputWakesAStillPictureForOneMoreSamePresent)
{
    FramePacing pacing;
    DrawnBetween(pacing, 0, 3000, 1, false, true, kAlwaysSame);
    // The count of input moved at 3000: drawn at once and once more, then after one second and
    // two more.
    EXPECT_EQ(DrawnBetween(pacing, 3000, 6500, 2, false, true, kAlwaysSame),
              (std::vector<uint32_t>{3000, 3010, 4010, 6010}));
}

// Input or work may show only in the frame after its own (a pick made while drawing, a
// highlight): its frame presenting the picture before it proves nothing still.
TEST(FramePacing, ASamePictureOnATurnOfInputOrWorkCountsNothing)
{
    FramePacing pacing;
    ASSERT_TRUE(pacing.Due(0, 1, false, true)); // the first turn counts as input
    pacing.Drawn(0, true);
    ASSERT_TRUE(pacing.Due(10, 1, true, true)); // work
    pacing.Drawn(10, true);
    EXPECT_TRUE(pacing.Due(20, 1, false, true));
    pacing.Drawn(20, true);
    EXPECT_FALSE(pacing.Due(30, 1, false, true));
}

TEST(FramePacing, WorkAPictureThatMayNotRestOrOneThatMovesDrawsEveryTurn)
{
    struct Case
    {
        bool busy, canRest, moving;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, false},
                         Case{false, true, true}, Case{true, false, true}}) {
        FramePacing pacing;
        EXPECT_EQ(DrawnBetween(pacing, 0, 10000, 1, c.busy, c.canRest,
                               c.moving ? kNeverSame : kAlwaysSame)
                      .size(),
                  1000u)
            << "busy " << c.busy << ", may rest " << c.canRest << ", moving " << c.moving;
    }
}

// Only a turn without input or work may lead to rest: one of input, work or a picture that may
// not rest draws on whatever it shows.
TEST(FramePacing, OnlyATurnWithoutInputOrWorkMayLeadToRest)
{
    struct Turn
    {
        uint64_t serial;
        bool busy, canRest, mayRest;
    };
    FramePacing pacing;
    uint32_t t = 0;
    for (const Turn& turn : {Turn{1, false, true, false}, // the first turn counts as input
                             Turn{1, false, true, true}, Turn{1, false, true, true},
                             Turn{2, false, true, false}, // input
                             Turn{2, false, true, true}, Turn{2, true, true, false},
                             Turn{2, false, false, false}, Turn{2, false, true, true}}) {
        ASSERT_TRUE(pacing.Due(t, turn.serial, turn.busy, turn.canRest)) << t;
        EXPECT_EQ(pacing.MayRest(), turn.mayRest) << "turn at " << t;
        pacing.Drawn(t, false);
        t += 10;
    }
}

// Frames of 100 ms of a picture that never stands still, turns every 10 ms between them: two
// seconds at full rate, then each frame without input or work after a wait as long as the frame
// before took; input and work draw at once, and the motion keeps counting across input.
TEST(FramePacing, APictureThatMovesByItselfWaitsAsLongAsItsFrameTookAfterTwoSeconds)
{
    FramePacing pacing;
    // Input from 2450 ms on, handled at the turn after the frame under way; work from 2800 ms on.
    const std::vector<uint32_t> drawn =
        MovingFrames(pacing, 3000, 0, [](uint32_t t) { return t >= 2450 ? 2u : 1u; },
                     [](uint32_t t) { return t >= 2800; });
    std::vector<uint32_t> expected;
    for (uint32_t t = 0; t <= 2000; t += 100)
        expected.push_back(t);
    for (const uint32_t t : {2200u, 2400u, 2500u, 2700u, 2800u, 2900u})
        expected.push_back(t);
    EXPECT_EQ(drawn, expected);
}

// A frame that kept other threads at work (a software renderer's) counts what it took of all of
// them: after the two seconds, a frame of 100 ms that took 700 ms of processor time waits 2700 ms,
// so that frame and wait take a quarter of a processor; one that took 300 ms waits 1100 ms, one
// that took its own length 300 ms; one that took less than half its length waits that length,
// and the wait never passes the longest a moving picture waits (half a minute).
TEST(FramePacing, AMovingPictureWaitsForWhatItsFrameTookOfEveryProcessor)
{
    const struct
    {
        uint32_t processorMs, wait;
    } cases[] = {{700, 2700}, {300, 1100}, {100, 300}, {40, 100}, {10000, FramePacing::kLongestMovingWaitMs}};
    for (const auto& c : cases) {
        FramePacing pacing;
        const std::vector<uint32_t> drawn = MovingFrames(pacing, 12000, c.processorMs);
        // At full rate for the first two seconds, then each frame after its wait.
        std::vector<uint32_t> expected;
        for (uint32_t t = 0; t <= 2000; t += 100)
            expected.push_back(t);
        for (uint32_t t = 2100 + c.wait; t < 12000; t += 100 + c.wait)
            expected.push_back(t);
        EXPECT_EQ(drawn, expected) << c.processorMs << " ms of processor time a frame";
    }
}

// What the program takes while it waits counts with the frame: each frame 100 ms long, the
// processor time of the frame and of the wait before it as given. Frames of 700 ms whose waits
// take a tenth of a processor (the loop's turns) settle at (2800 - 100) / (1 - 4 x 0.1) = 4500
// ms; frames of 50 ms whose renderer goes on for 600 ms after each wait 4 x 650 - 100 = 2500 ms;
// waits that take 0.24 of a processor by themselves wait the longest. Once settled, frames and
// waits keep to a quarter of a processor.
TEST(FramePacing, WhatTheWaitTakesOfTheProcessorsCountsWithTheFrame)
{
    const struct
    {
        const char* what;
        uint32_t frameMs;
        std::function<uint32_t(uint32_t)> waitProcessorMs; // of the wait's length
        uint32_t settled;
    } cases[] = {
        {"the loop's turns", 700, [](uint32_t waited) { return waited / 10; }, 4500},
        {"the renderer after the frame", 50, [](uint32_t waited) { return std::min(waited, 600u); }, 2500},
        {"nothing", 700, [](uint32_t) { return 0u; }, 2700},
        {"a quarter", 700, [](uint32_t waited) { return waited * 24 / 100; }, FramePacing::kLongestMovingWaitMs},
    };
    for (const auto& c : cases) {
        FramePacing pacing;
        std::vector<uint32_t> drawn;
        uint64_t processor = 0;
        uint32_t lastEnd = 0;
        for (uint32_t t = 0; t < 900000;) {
            if (pacing.Due(t, 1, false, true)) {
                const uint32_t waited = c.waitProcessorMs(t - lastEnd);
                pacing.Drawn(t, false, t + 100, c.frameMs, waited);
                if (t >= 120000) // settled
                    processor += c.frameMs + waited;
                drawn.push_back(t);
                t += 100;
                lastEnd = t;
            } else {
                t += 10;
            }
        }
        ASSERT_GE(drawn.size(), size_t(30)) << c.what;
        const uint32_t last = drawn.back() - drawn[drawn.size() - 2] - 100;
        EXPECT_NEAR(double(last), double(c.settled), 20.0) << c.what;
        // Waits that take nearly a quarter by themselves keep the frames to the longest wait only.
        if (c.settled < FramePacing::kLongestMovingWaitMs) {
            EXPECT_LE(double(processor) / double(drawn.back() + 100 - 120000), 0.251) << c.what;
        }
    }
}

// A picture that stands still again starts its two seconds afresh.
TEST(FramePacing, AStillPictureEndsTheMotion)
{
    FramePacing pacing;
    uint32_t t = 0;
    auto frame = [&](bool same) {
        pacing.Drawn(t, same, t + 100);
        t += 100;
    };
    ASSERT_TRUE(pacing.Due(t, 1, false, true));
    frame(false);
    while (t < 2500) { // moving: at full rate for two seconds, then after waits
        if (pacing.Due(t, 1, false, true))
            frame(false);
        else
            t += 10;
    }
    ASSERT_TRUE(
        pacing.Due(t, 2, false, true)); // input; then, after its wait, the same picture: still
    frame(true);
    const uint32_t inputFrameEnd = t;
    while (!pacing.Due(t, 2, false, true))
        t += 10;
    EXPECT_EQ(t, inputFrameEnd + 100) << "the motion waits after the input's frame too";
    frame(true);
    EXPECT_FALSE(pacing.Due(t, 2, false, true));
    ASSERT_TRUE(pacing.Due(t, 3, false, true)); // input, then a picture moving by itself again
    frame(false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pacing.Due(t, 3, false, true))
            << "frame " << i << " of the new motion at full rate";
        frame(false);
    }
}

// The time a frame was held back: from the first turn that declined to draw after a frame up to
// the turn that draws; none for a frame drawn at once.
TEST(FramePacing, ItTellsHowLongAFrameWasHeldBack)
{
    FramePacing pacing;
    ASSERT_TRUE(pacing.Due(0, 1, false, true));
    EXPECT_EQ(pacing.WaitedMs(0), 0u);
    pacing.Drawn(0, true, 5);
    ASSERT_TRUE(pacing.Due(10, 1, false, true));
    EXPECT_EQ(pacing.WaitedMs(10), 0u);
    pacing.Drawn(10, true, 15); // still: the next frame after a second
    for (uint32_t t = 20; t < 1010; t += 10)
        ASSERT_FALSE(pacing.Due(t, 1, false, true)) << t;
    ASSERT_TRUE(pacing.Due(1010, 1, false, true));
    EXPECT_EQ(pacing.WaitedMs(1010), 990u);
    pacing.Drawn(1010, true, 1015);
    ASSERT_TRUE(pacing.Due(1020, 2, false, true)); // input draws at once
    EXPECT_EQ(pacing.WaitedMs(1020), 0u);
}

// A loop that, at rest, waits as long as the pacing says before it asks again draws the frames a
// loop asking every 10 ms draws, each wait ending on the frame's time: a still picture's and a
// moving one's, whose frames of 100 ms took 700 ms of processor time (waits of 2700 ms).
TEST(FramePacing, TheWaitUntilTheNextFrameEndsOnIt)
{
    for (const bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "moving" : "still");
        const uint32_t length = moving ? 100 : 0, processor = moving ? 700 : 0;
        auto run = [&](bool waiting, int* declined) {
            FramePacing pacing;
            std::vector<uint32_t> drawn;
            for (uint32_t t = 0; t < 12000;) {
                if (pacing.Due(t, 1, false, true)) {
                    pacing.Drawn(t, !moving, t + length, processor);
                    drawn.push_back(t);
                    t += std::max<uint32_t>(length, 10);
                } else if (waiting) {
                    const uint32_t wait = pacing.MsUntilDue(t);
                    EXPECT_GT(wait, 0u) << "a turn that declined at " << t;
                    ++*declined;
                    t += std::max<uint32_t>(wait, 1);
                } else {
                    t += 10;
                }
            }
            return drawn;
        };
        int declined = 0, unused = 0;
        const std::vector<uint32_t> waited = run(true, &declined);
        EXPECT_EQ(waited, run(false, &unused));
        // One wait before each frame held back, and the one under way at the end: the still
        // picture's rests 1, 3, 7 and 11 s after its first frames; the moving picture's, which
        // moves from its second frame (100 ms) on at full rate for two seconds (its last frame
        // at 2000), then 2700 ms after each frame's end.
        EXPECT_EQ(declined, moving ? 4 : 5);
        const std::vector<uint32_t> last = moving ? std::vector<uint32_t>{4800, 7600, 10400}
                                                  : std::vector<uint32_t>{1010, 3010, 7010, 11010};
        EXPECT_EQ(std::vector<uint32_t>(waited.end() - std::ptrdiff_t(last.size()), waited.end()), last);
    }
    FramePacing input;
    EXPECT_EQ(input.MsUntilDue(0), 0u) << "the first turn draws";
}

TEST(FramePacing, TheClockWrappingChangesNothing)
{
    FramePacing pacing;
    const uint32_t start = 0xFFFFFFFFu - 1500;
    std::vector<uint32_t> drawn;
    for (uint32_t i = 0; i < 400; ++i) {
        const uint32_t t = start + i * 10;
        if (pacing.Due(t, 3, false, true)) {
            pacing.Drawn(t, true);
            drawn.push_back(i);
        }
    }
    // Turns 0, 1, then one and two seconds (100 and 200 turns) on, across the wrap at 150.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{0, 1, 101, 301}));
}

} // namespace
