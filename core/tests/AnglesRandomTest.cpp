/*
 * Checks angle arithmetic, the random generator and screen scaling against fixed numbers. The
 * generator and the screen DPI are global state, so the random test sets its seed before each
 * sequence and the scaling test puts the DPI back to 96.
 */
#include "core/Angles.h"
#include "core/MathConst.h"
#include "core/Random.h"
#include "core/ScreenScale.h"
#include "core/Vec3.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>

TEST(Angles, DeltaLerpPitchAndVec2Angle)
{
    struct Case { float a, b, delta; };
    // A delta is the shorter way round: 0.1 to 6.2 is 6.1, less 2 pi gives -0.183; 3 to -3 is -6,
    // plus 2 pi gives 0.283.
    const Case cases[] = {{0.1f, 6.2f, -0.18318531f}, {0, 3, 3}, {0, 4, -2.2831853f},
                          {-0.5f, 0.5f, 1.0f}, {3, -3, 0.28318531f}};
    for (const Case& c : cases)
        EXPECT_NEAR(AngleDelta(c.a, c.b), c.delta, 1e-5f) << c.a << " -> " << c.b;
    // The start is wrapped into 0..2 pi, the result is not.
    EXPECT_NEAR(AngleLerp(-0.2f, 0.2f, 0.5f), kTwoPi - 0.2f + 0.2f, 1e-5f);
    // Angles read from files: huge ones wrap at once, those that are no number count as 0.
    EXPECT_NEAR(AngleDelta(0, 100 * kTwoPi + 1), 1.0f, 1e-3f);
    // Neighbouring floats of this size lie further apart than a full turn, so only the range and
    // finiteness can be checked.
    for (const float wild : {1e30f, -1e30f, std::numeric_limits<float>::max()}) {
        EXPECT_LE(std::fabs(AngleDelta(0, wild)), kPi) << wild;
        EXPECT_TRUE(std::isfinite(AngleLerp(wild, 1, 0.5f))) << wild;
    }
    for (const float none : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(AngleDelta(none, 1), 1.0f);
        EXPECT_EQ(AngleDelta(1, none), -1.0f);
        EXPECT_EQ(AngleLerp(none, none, 0.5f), 0.0f);
    }
    EXPECT_NEAR(PitchAngle({0, -1, 1}), kPi / 4, 1e-6f);
    EXPECT_EQ(PitchAngle({1, 0, 0}), 0.0f);
    // The zero vector gives a quarter turn, where plain atan2(0, 0) would give 0.
    EXPECT_NEAR(Vec2Angle(0, 0), kHalfPi, 1e-7f);
    EXPECT_NEAR(Vec2Angle(0, -3), -kHalfPi, 1e-6f);
    EXPECT_NEAR(Vec2Angle(-2, 0), kPi, 1e-6f);
}

TEST(Random, SequenceFromSeedZero)
{
    // Stored designs rely on this exact sequence.
    RandomSeed = 0;
    // The seed becomes 0 * 214013 + 2531011; its upper half is 38, and 38 % 10 = 8, so the limit
    // itself can be drawn.
    EXPECT_EQ(RandomInt(9), 8); // v = 38
    EXPECT_EQ(RandomSeed, 2531011u);
    EXPECT_EQ(RandomInt(32767), 7719);
    EXPECT_EQ(RandomSeed, 505908858u);
    const int expected[] = {21238, 2437, 8855, 11797, 8365, 32285};
    for (int v : expected)
        EXPECT_EQ(RandomInt(32767), v);

    RandomSeed = 0;
    // A limit of 0 still advances the seed, which keeps later draws in step.
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomSeed, 2531011u);
    EXPECT_FLOAT_EQ(RandomFloat(0, 32767), 7719.0f);
    EXPECT_FLOAT_EQ(RandomFloat(-1, 1), -1 + 2 * 21238.0f / 32767);
    // Large ranges scale the 15-bit value.
    RandomSeed = 0;
    // 38 / 32767 * 100000 is 115.97, cut to 115.
    EXPECT_EQ(RandomInt(100000), static_cast<int>(38.0f / 32767 * 100000));
    int largest = 0;
    for (int i = 0; i < 100000; ++i)
        largest = std::max(largest, RandomInt(100000));
    EXPECT_LE(largest, 100000);
    EXPECT_GT(largest, 99000);

}

TEST(ScreenScale, DpiAndAspect)
{
    struct Case { int dpi, n, expected; };
    // Halves round away from zero: 10 * 120 / 96 = 12.5 gives 13, and -12.5 gives -13.
    const Case cases[] = {{96, 10, 10}, {120, 10, 13}, {120, -10, -13}, {120, 0, 0}, {144, 7, 11}};
    for (const Case& c : cases) {
        SetScreenDpi(c.dpi);
        EXPECT_EQ(ScaleForDpi(c.n), c.expected) << c.dpi << " " << c.n;
    }
    SetScreenDpi(96);

    struct Fit { int w, h; float r; int ew, eh; };
    // Height follows from width: 1000 is cut to 400, and 400 / 2 = 200. At ratio 0.5 the height
    // would be 800, so it stops at 400 and the width drops to 200. Ratio 0 only clamps.
    const Fit fits[] = {{1000, 5, 2, 400, 200}, {1000, 5, 0.5f, 200, 400}, {10, 10, 0, 16, 16},
                        {100, 0, 1.5f, 100, 67}};
    for (const Fit& f : fits) {
        int w = f.w, h = f.h;
        FitSizeToAspect(w, h, f.r, 16, 400);
        EXPECT_EQ(w, f.ew) << f.r;
        EXPECT_EQ(h, f.eh) << f.r;
    }
}
