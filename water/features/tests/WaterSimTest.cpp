// The ripple grid's size, its fixed step and when its sources stamp.
#include "core/Rect2.h"
#include "water/features/WaterSim.h"
#include "water/features/tests/WaterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace waterfixture;

// Keeps a drawable render (kind 2, purpose 1) current for the whole test, because Step does
// nothing in a render of an unsuitable purpose. Time moves only when a test sets the clock.
class WaterSimTest : public ::testing::Test
{
protected:
    ClockHost clock;
    ScopedHost<RenderHost> guard{clock};
    CurrentRender render{2, 1};

    // Builds a source without a pool; the caller moves it into the simulation, which then owns it.
    // The start is an absolute clock time, while the on and off times are durations.
    static std::unique_ptr<WaterDisturbance> Source(unsigned id, float start, float on, float off, bool repeat)
    {
        auto s = std::make_unique<WaterDisturbance>();
        s->id = id;
        s->start = start;
        s->onTime = on;
        s->offTime = off;
        s->repeat = repeat;
        s->radius = 2;
        return s;
    }
};

// Each axis is sized on its own: a degenerate or non-finite s range falls to 4 cells while t, one
// yard long, keeps its 36. The size has to stay finite whatever the corners hold.
TEST_F(WaterSimTest, OneCellPerInchWithinFourTo2048)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        Rect2 rect;
        int cellsX, cellsY;
        const char* why;
    } cases[] = {
        {{0, 0, 0.5f, 0.5f}, 18, 18, "half a yard is 18 inches"},
        {{0, 0, 0.1f, 0.1f}, 4, 4, "3.6 inches rounds to 4, below 5 becomes 4"},
        {{0, 0, 100, 100}, 2048, 2048, "3600 inches are held at 2048"},
        {{1, 1, 1, 2}, 4, 36, "all s equal: the range is raised to one inch"},
        {{nan, 0, nan, 1}, 4, 36, "a NaN corner counts as degenerate"},
        {{0, 0, std::numeric_limits<float>::infinity(), 1}, 4, 36, "so does an infinite one"},
    };
    for (const auto& c : cases) {
        WaterSim sim(c.rect, false);
        EXPECT_EQ(sim.cellsX, c.cellsX) << c.why;
        EXPECT_EQ(sim.cellsY, c.cellsY) << c.why;
    }
    // With both corners at 1 the range becomes 1/36 yard, so the scale is its inverse, 36, and the
    // offset is minus the least s. A point at s = 1 then maps to (1 - 1) x 36 = 0 and no division
    // by zero arises.
    WaterSim flat({1, 1, 1, 1}, false);
    EXPECT_FLOAT_EQ(flat.scaleS, 36.0f);
    EXPECT_FLOAT_EQ(flat.offsetS, -1.0f);
}

// The coordinate is scaled to 0 to 1 and then to cells: s = 2.5 gives 1 x 18 = 18, one past the
// end, and is held at 17.
TEST_F(WaterSimTest, AHitAtTheLargestSLandsInTheLastCell)
{
    WaterSim sim({2, 3, 2.5f, 3.5f}, true);
    ASSERT_EQ(sim.cellsX, 18);
    int cx = -1, cy = -1;
    sim.CellOf(2.5f, 3.5f, cx, cy);
    EXPECT_EQ(cx, 17);
    EXPECT_EQ(cy, 17);
    sim.CellOf(2.0f, 3.0f, cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    // 2.25 is the middle: 9 of 18 cells.
    sim.CellOf(2.25f, 3.0f, cx, cy);
    EXPECT_EQ(cx, 9);
}

// After a step lastStepTime takes the clock's own time and does not advance by a thirtieth. That
// is why the second call at 0.58 does nothing: the half second is dropped, not caught up in later
// calls.
TEST_F(WaterSimTest, StepsOnceByExactlyAThirtiethAtMost)
{
    WaterSim sim({0, 0, 1, 1}, false);
    const struct
    {
        float at;
        bool steps;
        const char* why;
    } calls[] = {
        {0.02f, false, "0.02 s after the start"},
        {0.04f, true, "past 1/30"},
        {0.06f, false, "0.02 s after that step"},
        {0.08f, true, "0.04 s after it"},
        {0.58f, true, "after 0.5 s: one step all the same"},
        {0.58f, false, "a second render of the same frame"},
    };
    for (const auto& c : calls) {
        clock.now = c.at;
        const float before = sim.lastStepTime;
        const int current = sim.current;
        sim.Step();
        EXPECT_EQ(sim.lastStepTime != before, c.steps) << c.why;
        EXPECT_EQ(sim.current != current, c.steps) << c.why;
        EXPECT_EQ(sim.stepLength, 0.0f) << "the step length is spent by the step";
    }
}

TEST_F(WaterSimTest, RendersOfOtherPurposesAndPausesLeaveItAlone)
{
    WaterSim sim({0, 0, 1, 1}, false);
    sim.AddSource(Source(7, 0, 0, 0, false));
    {
        // Time has moved on by a full second, so only the render's purpose can be what stops this
        // step. The previous render is current again when the block ends.
        CurrentRender thumbnail{2, 0x4};
        clock.now = 1;
        sim.Step();
    }
    EXPECT_EQ(sim.lastStepTime, 0.0f);
    EXPECT_EQ(sim.sources.size(), 1u) << "no stamp in a thumbnail render";
    // Paused: the clock stands, so after one step nothing more happens.
    sim.Step();
    ASSERT_EQ(sim.lastStepTime, 1.0f);
    EXPECT_TRUE(sim.sources.empty());
    const int current = sim.current;
    sim.Step();
    sim.Step();
    EXPECT_EQ(sim.current, current);
}

// At 12.01 only 0.01 s has passed since the last step, too little for another. Adding a source
// sets lastStepTime to 0, so the next call sees 12.01 s and steps; the start of 10 is already
// past, so the source stamps and is removed.
TEST_F(WaterSimTest, AOneShotSourceFiresAtTheNextStepAndGoes)
{
    WaterSim sim({0, 0, 1, 1}, false);
    clock.now = 12;
    sim.Step();
    clock.now = 12.01f;
    sim.AddSource(Source(1, 10, 0, 0, false));
    EXPECT_EQ(sim.lastStepTime, 0.0f) << "adding a source makes the next call step";
    sim.Step();
    EXPECT_EQ(sim.lastStamps, 1);
    EXPECT_TRUE(sim.sources.empty());

    sim.AddSource(Source(2, 10, 0, 0, false));
    // The clock is set back to 5 after the reset to 0, so a step does run and lastStamps drops
    // from 1 to 0. The source stays because its start, 10, is still ahead.
    clock.now = 5;
    sim.Step();
    EXPECT_EQ(sim.lastStamps, 0) << "one added at 5 waits for its start";
    EXPECT_EQ(sim.sources.size(), 1u);
}

// On and off times of 0.1 s would repeat every 0.2 s, so the gaps of at least 0.35 s come from a
// lower limit in the simulation. The upper bound allows 0.04 s more, as a stamp can only fall on a
// frame and frames are 0.033 s apart.
TEST_F(WaterSimTest, ARepeatingSplashNeverStampsTwiceWithinAThirdOfASecond)
{
    WaterSim sim({0, 0, 1, 1}, false);
    sim.AddSource(Source(3, 0, 0.1f, 0.1f, true));
    std::vector<float> stamps;
    for (int i = 1; i <= 90; ++i) {
        // The extra millisecond puts the first reading clearly past a thirtieth, away from
        // rounding at the limit.
        clock.now = float(i) / 30.0f + 0.001f;
        sim.Step();
        if (sim.lastStamps)
            stamps.push_back(clock.now);
    }
    // The loop below compares neighbours and would pass with one stamp or none, so the number of
    // stamps is checked first.
    ASSERT_GE(stamps.size(), 5u) << "about every 0.35 to 0.45 s over 3 s";
    for (size_t i = 1; i < stamps.size(); ++i) {
        EXPECT_GE(stamps[i] - stamps[i - 1], 0.35f - 1e-4f);
        EXPECT_LE(stamps[i] - stamps[i - 1], 0.45f + 0.04f);
    }
    EXPECT_EQ(sim.sources.size(), 1u) << "a repeating source stays";
    // An id that is not in the list is ignored.
    sim.RemoveSource(99);
    EXPECT_EQ(sim.sources.size(), 1u);
    sim.RemoveSource(3);
    EXPECT_TRUE(sim.sources.empty());
}

} // namespace
