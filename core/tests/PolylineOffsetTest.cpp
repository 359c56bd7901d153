#include "core/MathConst.h"
#include "core/PolylineOffset.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
float PlanArea(const std::vector<Vec3>& c)
{
    float sum = 0;
    for (size_t i = 0; i < c.size(); ++i)
        sum += c[i].z * c[(i + 1) % c.size()].x - c[i].x * c[(i + 1) % c.size()].z;
    return sum * 0.5f;
}

void ExpectVec3Near(const Vec3& a, const Vec3& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A corner at the origin: in along +x, out at `degrees` of turn to the left.
std::vector<Vec3> Bend(float degrees)
{
    const float a = degrees * kPi / 180.0f;
    return {{-10, 0, 0}, {0, 0, 0}, {10 * std::cos(a), 0, 10 * std::sin(a)}};
}
} // namespace

TEST(PolylineOffset, MitreLengthsAndFactors)
{
    struct Case { float turn; float mitreLength; float factor; };
    const Case cases[] = {
        {0, 1, 1}, {90, std::sqrt(2.0f), std::sqrt(2.0f)}, {179, 32, 10}, {-90, std::sqrt(2.0f), std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        const std::vector<Vec3> p = Bend(c.turn);
        std::vector<Vec3> miters, directions;
        std::vector<float> angles, factors, lengths;
        ComputeCornerMiters(p, false, miters, &angles);
        ComputeMiterVectors(p, nullptr, false, directions, &factors, &lengths);
        EXPECT_NEAR(Length(miters[1]), c.mitreLength, 1e-3f) << c.turn;
        EXPECT_NEAR(factors[1], c.factor, 1e-3f) << c.turn;
        EXPECT_NEAR(angles[1], std::fabs(c.turn) * kPi / 180, 1e-3f);
        EXPECT_NEAR(Length(directions[1]), 1.0f, 1e-5f);
        // Open ends: the plain left normal, factor 1.
        ExpectVec3Near(miters[0], {0, 0, 1}, 1e-6f);
        ExpectVec3Near(directions[0], {0, 0, 1}, 1e-6f);
        EXPECT_EQ(factors[0], 1.0f);
        EXPECT_EQ(factors[2], 1.0f);
        EXPECT_NEAR(lengths[0], 10.0f, 1e-5f);
        EXPECT_EQ(lengths[2], 0.0f);
    }
}

TEST(PolylineOffset, OffsetValuesAndClosedSquare)
{
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const std::vector<float> offsets = {2, 2, 2, 2};
    std::vector<Vec3> directions;
    std::vector<float> factors;
    ComputeMiterVectors(square, &offsets, true, directions, &factors);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(factors[i], 2 * std::sqrt(2.0f), 1e-4f);
    // Point 0 joins the closing segment: its mitre points into the square.
    ExpectVec3Near(directions[0], {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1e-5f);
    std::vector<Vec2> d2;
    std::vector<float> f2;
    ComputeMiterVectors2D({{0, 0}, {10, 0}, {10, 10}}, false, d2, &f2);
    EXPECT_NEAR(f2[1], std::sqrt(2.0f), 1e-4f);
    std::vector<uint8_t> corners;
    MarkCorners(square, 1.0f, true, corners);
    EXPECT_EQ(corners, (std::vector<uint8_t>{1, 1, 1, 1}));
    MarkCorners(Bend(30), 1.0f, false, corners);
    EXPECT_EQ(corners, (std::vector<uint8_t>{0, 0, 0}));
}

TEST(PolylineOffset, CentrelineToOutline)
{
    const std::vector<Vec3> centre = {{0, 3, 0}, {10, 3, 0}, {20, 3, 0}};
    std::vector<Vec3> outline;
    std::vector<int32_t> values;
    CentrelineToOutline(centre, {2, 7, 2}, {10, 10, 10}, outline, values);
    ASSERT_EQ(outline.size(), 6u);
    EXPECT_EQ(values, (std::vector<int32_t>{0, 7, 0, 0, 7, 0}));
    for (size_t i = 0; i < 3; ++i) {
        ExpectVec3Near(outline[i], {10.0f * i, 3, 5}, 1e-5f);
        ExpectVec3Near(outline[5 - i], {10.0f * i, 3, -5}, 1e-5f);
    }
    // A near-duplicate point goes with its value and width; a single point gives nothing.
    CentrelineToOutline({{0, 0, 0}, {0.05f, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 9, 4, 0}, {2, 2, 2, 2},
                        outline, values);
    EXPECT_EQ(values, (std::vector<int32_t>{0, 4, 0, 0, 4, 0}));
    CentrelineToOutline({{0, 0, 0}}, {0}, {2}, outline, values);
    EXPECT_TRUE(outline.empty());
}

TEST(PolylineOffset, StrokeClosedSquareHasHole)
{
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    std::vector<std::vector<Vec3>> contours;
    std::vector<Vec3> a, b;
    StrokePolyline(square, 2.0f, {1, 1, 1, 1}, true, contours, a, b);
    ASSERT_EQ(contours.size(), 2u);
    float total = 0;
    for (const auto& c : contours)
        total += PlanArea(c);
    EXPECT_NEAR(std::fabs(total), 12 * 12 - 8 * 8, 1e-2f);
    EXPECT_EQ(a.size(), b.size());
}

TEST(PolylineOffset, StrokeOpenCornerByJoin)
{
    // An L: along +x, then turning right (towards -z): the outer side is the left one.
    const std::vector<Vec3> ell = {{0, 0, 0}, {10, 0, 0}, {10, 0, -10}};
    struct Case { uint8_t join; float area; size_t minOuterPoints; };
    const float band = 2 * 10 * 2 - 2; // two 10-long arms of width 2, overlapping at the corner
    const Case cases[] = {
        {1, band + 1 + 1, 1},                      // mitre: the square corner
        {0, band + 1 + kPi / 4 * 1, 17},           // round: a quarter disc, a point per 5 degrees
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec3>> contours;
        std::vector<Vec3> a, b;
        StrokePolyline(ell, 2.0f, {0, c.join, 0}, false, contours, a, b);
        ASSERT_EQ(contours.size(), 1u) << int(c.join);
        EXPECT_NEAR(std::fabs(PlanArea(contours[0])), c.area, 0.05f) << int(c.join);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_GE(a.size(), 2 + c.minOuterPoints);
        for (size_t i = 1; i + 1 < a.size(); ++i)
            EXPECT_NEAR(std::hypot(a[i].x - 10, a[i].z), c.join ? std::sqrt(2.0f) : 1.0f, 1e-3f);
        // The inner side meets at the crossing of its offset segments.
        ExpectVec3Near(b[1], {9, 0, -1}, 1e-4f);
    }
}

TEST(PolylineOffset, StrokeSharpMitreIsCut)
{
    // A hairpin: the mitre would reach past the stroke width, so the corner is cut with two points.
    const std::vector<Vec3> hairpin = {{0, 0, 0}, {10, 0, 0}, {0, 0, 1}};
    std::vector<std::vector<Vec3>> contours;
    std::vector<Vec3> a, b;
    StrokePolyline(hairpin, 2.0f, {0, 1, 0}, false, contours, a, b);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_NEAR(b[1].x, 12.0f, 1e-3f) << "one width beyond the segment end";
    EXPECT_EQ(a.size(), b.size());
    EXPECT_FALSE(contours.empty());
}

TEST(PolylineOffset, StraightContinuationAddsOnePointEachSide)
{
    std::vector<std::vector<Vec3>> contours;
    std::vector<Vec3> a, b;
    StrokePolyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 2.0f, {}, false, contours, a, b);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    ExpectVec3Near(a[1], {10, 0, 1}, 1e-6f);
    ExpectVec3Near(b[1], {10, 0, -1}, 1e-6f);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_NEAR(std::fabs(PlanArea(contours[0])), 40.0f, 1e-3f);
}

TEST(PolylineOffset, PathFrames)
{
    std::vector<Vec3> t, s, u;
    ComputePathFrames({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, nullptr, nullptr, false, t, s, u);
    for (size_t i = 0; i < 3; ++i) {
        ExpectVec3Near(t[i], {1, 0, 0}, 1e-6f);
        ExpectVec3Near(u[i], {0, 1, 0}, 1e-6f);
        ExpectVec3Near(s[i], {0, 0, -1}, 1e-6f);
    }
    // Turning left by 90 degrees carries the frame without twisting it.
    ComputePathFrames({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 20}}, nullptr, nullptr, false, t, s, u);
    ExpectVec3Near(t[3], {0, 0, 1}, 1e-5f);
    ExpectVec3Near(u[3], {0, 1, 0}, 1e-5f);
    ExpectVec3Near(s[3], {1, 0, 0}, 1e-5f);
    // A sharp point takes its outgoing direction; a twist turns up and side about the tangent.
    const std::vector<uint8_t> sharp = {0, 1, 0, 0};
    const std::vector<float> twist = {kHalfPi, 0, 0, 0};
    ComputePathFrames({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 20}}, &sharp, &twist, false, t, s, u);
    ExpectVec3Near(t[1], {0, 0, 1}, 1e-5f);
    ExpectVec3Near(u[0], {0, 0, 1}, 1e-5f);
    // A vertical path starts with up along z.
    ComputePathFrames({{0, 0, 0}, {0, 10, 0}}, nullptr, nullptr, false, t, s, u);
    ExpectVec3Near(u[0], {0, 0, 1}, 1e-5f);
}

// Points far off, not numbers, or a width past any design: the stroke ends, its sides stay
// matched, each join adds at most a turn of 5-degree points, and points that are numbers give
// sides that are numbers (a span past what a float length holds still has a direction).
TEST(PolylineOffset, StrokeOfFarAndBrokenPointsEnds)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case
    {
        std::vector<Vec3> points;
        float width;
        bool closed, finite;
    };
    const Case cases[] = {
        {{{1e20f, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 12, true, true},
        {{{1e20f, 0, 0}, {0, 0, 0}, {0, 0, 5}}, 12, true, true},
        {{{3e38f, 0, 0}, {-3e38f, 0, 0}, {0, 0, 3e38f}}, 12, true, true},
        {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1e30f, true, true},
        {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1e30f, false, true},
        {{{nan, 0, 0}, {0, 0, 0}, {0, 0, 5}}, 12, true, false},
        {{{inf, 0, 0}, {0, 0, 0}, {0, 0, 5}}, 12, true, false},
        {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, nan, false, false},
    };
    for (const Case& c : cases) {
        for (const uint8_t join : {uint8_t(0), uint8_t(1)}) {
            SCOPED_TRACE(testing::Message() << c.points[0].x << " width " << c.width << " join " << int(join));
            std::vector<std::vector<Vec3>> contours;
            std::vector<Vec3> a, b;
            StrokePolyline(c.points, c.width, std::vector<uint8_t>(c.points.size(), join), c.closed, contours, a, b);
            EXPECT_EQ(a.size(), b.size());
            // Per joint: u, v and the arc of at most a turn (73 points) outside, three inside.
            EXPECT_LE(a.size(), 2 + c.points.size() * 73);
            if (!c.finite)
                continue;
            for (const Vec3& p : a)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << p.x << ", " << p.z;
            for (const Vec3& p : b)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << p.x << ", " << p.z;
        }
    }
}
