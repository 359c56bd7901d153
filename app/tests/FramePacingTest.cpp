// The frame loop's pacing: a picture presented unchanged a few times running is drawn after one,
// two, then every four seconds until input, work or a change it shows; anything else every turn.
#include "app/FramePacing.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Turns of the loop every 10 ms from `from` to `to`, each frame drawn when due, its picture the
// same as the one before when same(t) says so: the times drawn.
std::vector<uint32_t> DrawnBetween(FramePacing& pacing, uint32_t from, uint32_t to, uint64_t serial, bool busy,
                                   bool canRest, const std::function<bool(uint32_t)>& same)
{
    std::vector<uint32_t> drawn;
    for (uint32_t t = from; t < to; t += 10)
        if (pacing.Due(t, serial, busy, canRest)) {
            pacing.Drawn(t, same(t));
            drawn.push_back(t);
        }
    return drawn;
}

const auto kAlwaysSame = [](uint32_t) { return true; };
const auto kNeverSame = [](uint32_t) { return false; };

TEST(FramePacing, AStillPictureIsDrawnAfterOneTwoThenEveryFourSeconds)
{
    FramePacing pacing;
    // The first turn counts as input; three presents of the same picture (0, 10, 20) make it
    // still: the next frames 1, 2, 4 and 4 seconds after the one before.
    EXPECT_EQ(DrawnBetween(pacing, 0, 12000, 7, false, true, kAlwaysSame),
              (std::vector<uint32_t>{0, 10, 20, 1020, 3020, 7020, 11020}));
}

TEST(FramePacing, AChangeARestFrameShowsDrawsAtFullRateAgain)
{
    FramePacing pacing;
    DrawnBetween(pacing, 0, 1500, 1, false, true, kAlwaysSame); // still from 20, rest frame at 1020
    // The rest frame at 3020 shows light that began to gather: every turn draws while the
    // picture changes (up to 3500), then three same presents and a rest of one second again.
    const auto drawn =
        DrawnBetween(pacing, 1500, 5000, 1, false, true, [](uint32_t t) { return t < 3020 || t >= 3500; });
    EXPECT_EQ(drawn.front(), 3020u);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](uint32_t t) { return t < 3500; }), 48);
    EXPECT_EQ(std::vector<uint32_t>(drawn.end() - 4, drawn.end()), (std::vector<uint32_t>{3500, 3510, 3520, 4520}));
}

TEST(FramePacing, InputWakesAStillPictureForThreeMoreSamePresents)
{
    FramePacing pacing;
    DrawnBetween(pacing, 0, 3000, 1, false, true, kAlwaysSame);
    // The count of input moved at 3000: drawn at once and twice more, then after one second and
    // two more.
    EXPECT_EQ(DrawnBetween(pacing, 3000, 6500, 2, false, true, kAlwaysSame),
              (std::vector<uint32_t>{3000, 3010, 3020, 4020, 6020}));
}

TEST(FramePacing, WorkAPictureThatMayNotRestOrOneThatMovesDrawsEveryTurn)
{
    struct Case
    {
        bool busy, canRest, moving;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true},
                         Case{true, false, true}}) {
        FramePacing pacing;
        EXPECT_EQ(DrawnBetween(pacing, 0, 10000, 1, c.busy, c.canRest, c.moving ? kNeverSame : kAlwaysSame).size(),
                  1000u)
            << "busy " << c.busy << ", may rest " << c.canRest << ", moving " << c.moving;
    }
}

// Only a turn that may lead to rest asks its present to be compared: one of input, work or a
// picture that may not rest draws on whatever it shows.
TEST(FramePacing, OnlyATurnThatMayRestComparesItsPicture)
{
    struct Turn
    {
        uint64_t serial;
        bool busy, canRest, mayRest;
    };
    FramePacing pacing;
    uint32_t t = 0;
    for (const Turn& turn : {Turn{1, false, true, false},  // the first turn counts as input
                             Turn{1, false, true, true}, Turn{1, false, true, true},
                             Turn{2, false, true, false},  // input
                             Turn{2, false, true, true}, Turn{2, true, true, false},
                             Turn{2, false, false, false}, Turn{2, false, true, true}}) {
        ASSERT_TRUE(pacing.Due(t, turn.serial, turn.busy, turn.canRest)) << t;
        EXPECT_EQ(pacing.MayRest(), turn.mayRest) << "turn at " << t;
        pacing.Drawn(t, false);
        t += 10;
    }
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
    // Turns 0, 1, 2, then one and two seconds (100 and 200 turns) on, across the wrap at 150.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{0, 1, 2, 102, 302}));
}

} // namespace
