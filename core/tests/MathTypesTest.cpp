/*
 * Checks the small vector, box, rectangle and plane helpers, mainly at their edges: zero vectors,
 * empty bounds, points on one line, and numbers that are not finite. Comparisons are exact where
 * the result must be, and near where trigonometry or a square root rounds. The tests share no
 * state.
 */
#include "core/Box3.h"
#include "core/Plane.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

// Zero is +x and angles grow towards -z. Along -x the answer must be +pi, not -pi, and a vertical
// direction gives 0.
TEST(MathTypes, HeadingAngleOfAxes)
{
    struct Case { Vec3 dir; float expected; };
    const Case cases[] = {
        {{0, 0, 1}, -kHalfPi}, {{0, 0, -1}, kHalfPi}, {{-1, 0, 0}, kPi}, {{0, 5, 0}, 0.0f},
        {{1, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HeadingAngle(c.dir), c.expected, 1e-6f) << c.dir.x << "," << c.dir.z;
}

// Returns the length from before the change, so 0 tells the caller that the vector was left alone
// and not divided by zero.
TEST(MathTypes, NormalizeReturnsLengthAndSkipsTinyVectors)
{
    Vec3 zero{0, 0, 0};
    EXPECT_EQ(Vec3Normalize(zero), 0.0f);
    EXPECT_EQ(zero, (Vec3{0, 0, 0}));
    Vec3 v{3, 0, 4};
    EXPECT_FLOAT_EQ(Vec3Normalize(v), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(MathTypes, EmptyBoxAndRectangle)
{
    // The first point added to an empty box becomes both its minimum and its maximum.
    Box3 box = kEmptyBox3;
    Box3Extend(box, {1, 2, 3});
    EXPECT_EQ(Box3Min(box), (Vec3{1, 2, 3}));
    EXPECT_EQ(Box3Max(box), (Vec3{1, 2, 3}));

    for (Rect2 r : {Rect2{0, 0, 1, 1}, kEmptyRect2}) {
        Rect2 before = r;
        // A union with the empty rectangle changes no bit, even when both are empty.
        Rect2Union(r, kEmptyRect2);
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    }
    Rect2 r{0, 0, 1, 1};
    Rect2Union(r, {-1, 2, 3, 4});
    EXPECT_EQ(r.minX, -1);
    EXPECT_EQ(r.minY, 0);
    EXPECT_EQ(r.maxX, 3);
    EXPECT_EQ(r.maxY, 4);
}

TEST(MathTypes, Rect2ExtendQuadTakesATurnedQuadsBounds)
{
    Rect2 r = kEmptyRect2;
    const Vec2 diamond[4] = {{0, -2}, {3, 0}, {0, 2}, {-3, 0}};
    r.ExtendQuad(diamond);
    EXPECT_EQ(r.minX, -3);
    EXPECT_EQ(r.minY, -2);
    EXPECT_EQ(r.maxX, 3);
    EXPECT_EQ(r.maxY, 2);
    const Vec2 beyond[4] = {{10, 1}, {10, 1}, {10, 1}, {10, 1}};
    r.ExtendQuad(beyond);
    EXPECT_EQ(r.maxX, 10);
    EXPECT_EQ(r.minY, -2);
}

// The normal follows (b - a) x (c - a): +z cross +x is +y. Points on one line give an all-zero
// plane instead of NaN.
TEST(MathTypes, PlaneFromPoints)
{
    Plane p;
    PlaneFromPoints(p, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(p.normal, (Vec3{0, 1, 0}));
    EXPECT_EQ(p.d, 0.0f);
    PlaneFromPoints(p, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(p.normal, (Vec3{0, 0, 0}));
    EXPECT_EQ(p.d, 0.0f);
}

// The low three bytes hold the magnitudes times 255, cut down, so 0.5 gives 127. Bits 24 and 25
// combine the signs of x and z: 0 for neither negative, 1 for x, 2 for both, 3 for z. Bit 26 is
// set for a negative y.
TEST(MathTypes, PackNormal)
{
    struct Case { Vec3 n; unsigned expected; };
    const Case cases[] = {
        {{0, -1, 0}, 255u << 8 | 1u << 26},
        {{-1, 0, 0}, 255u | 1u << 24},
        {{0.5f, 0, -0.5f}, 127u | 127u << 16 | 3u << 24},
        {{0, 0, -1}, 255u << 16 | 3u << 24},
        {{-0.5f, 0, -0.5f}, 127u | 127u << 16 | 2u << 24},
        // Beyond a unit normal the magnitude stays at most 255; one that is no number packs as 0.
        {{1e30f, -INFINITY, std::nanf("")}, 255u | 255u << 8 | 3u << 24 | 1u << 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackNormal(c.n), c.expected) << c.n.x << "," << c.n.y << "," << c.n.z;
}

TEST(MathTypes, BoxCornersAndPointLists)
{
    Vec3 c[8];
    // Corners go round the bottom face and then the top, so index 3 is (maxX, minY, minZ), not a
    // binary count.
    Box3GetCorners({0, 0, 0, 1, 2, 3}, c);
    EXPECT_EQ(c[1], (Vec3{0, 0, 3}));
    EXPECT_EQ(c[3], (Vec3{1, 0, 0}));
    EXPECT_EQ(c[6], (Vec3{1, 2, 3}));

    std::vector<Vec3> one{{1, 2, 3}}, none;
    ReversePoints(one);
    ReversePoints(none);
    EXPECT_EQ(one.size(), 1u);
    const Vec3 more[2] = {{4, 5, 6}, {7, 8, 9}};
    AppendPoints(one, more, 2);
    ReversePoints(one);
    EXPECT_EQ(one.front(), (Vec3{7, 8, 9}));
    EXPECT_EQ(one.back(), (Vec3{1, 2, 3}));
}
