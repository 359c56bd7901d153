// The frame loop's pacing: a still plan is drawn once a second, anything else every turn.
#include "app/FramePacing.h"

#include <gtest/gtest.h>

namespace {

// Turns of the loop every 10 ms from `from` to `to`, each frame drawn when due: the times drawn.
std::vector<uint32_t> DrawnBetween(FramePacing& pacing, uint32_t from, uint32_t to, uint64_t serial, bool busy,
                                   bool canRest)
{
    std::vector<uint32_t> drawn;
    for (uint32_t t = from; t < to; t += 10)
        if (pacing.Due(t, serial, busy, canRest)) {
            pacing.Drawn(t);
            drawn.push_back(t);
        }
    return drawn;
}

TEST(FramePacing, AStillPlanDrawsEveryTurnForTwoSecondsThenOnceASecond)
{
    FramePacing pacing;
    // Input at 0 (the first turn counts as such): 200 turns of 10 ms up to 2000 draw.
    EXPECT_EQ(DrawnBetween(pacing, 0, 2000, 7, false, true).size(), 200u);
    // From then on, once a second after the last frame drawn (at 1990).
    EXPECT_EQ(DrawnBetween(pacing, 2000, 5000, 7, false, true), (std::vector<uint32_t>{2990, 3990, 4990}));
}

TEST(FramePacing, InputWakesThePlanAndKeepsItDrawingTwoSecondsMore)
{
    FramePacing pacing;
    DrawnBetween(pacing, 0, 3000, 1, false, true);
    // The count of input moved at 3000: every turn draws up to 4990, then once a second.
    EXPECT_EQ(DrawnBetween(pacing, 3000, 5000, 2, false, true).size(), 200u);
    EXPECT_EQ(DrawnBetween(pacing, 5000, 6000, 2, false, true), (std::vector<uint32_t>{5990}));
}

TEST(FramePacing, WorkOrAPictureThatMovesDrawsEveryTurn)
{
    struct Case
    {
        bool busy, canRest;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        FramePacing pacing;
        EXPECT_EQ(DrawnBetween(pacing, 0, 10000, 1, c.busy, c.canRest).size(), 1000u)
            << "busy " << c.busy << ", may rest " << c.canRest;
    }
}

TEST(FramePacing, TheClockWrappingChangesNothing)
{
    FramePacing pacing;
    const uint32_t start = 0xFFFFFFFFu - 2500;
    // 250 turns from 2.5 s before the wrap: the first 200 draw, then one a second after 1.99 s.
    std::vector<uint32_t> drawn;
    for (uint32_t i = 0; i < 400; ++i) {
        const uint32_t t = start + i * 10;
        if (pacing.Due(t, 3, false, true)) {
            pacing.Drawn(t);
            drawn.push_back(i);
        }
    }
    ASSERT_EQ(drawn.size(), 202u);
    EXPECT_EQ(drawn[200], 299u);
    EXPECT_EQ(drawn[201], 399u);
}

} // namespace
