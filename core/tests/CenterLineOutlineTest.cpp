#include "core/PolylineOffset.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

float PlanDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct OutlineCase
{
    const char* name;
    std::vector<Vec3> centre;
    std::vector<int32_t> types;
    float width;
    std::vector<Vec3> outline; // expected, in order
    std::vector<int32_t> outlineTypes;
};

} // namespace

// Worked by hand: the side at (dz, -dx) of the first segment comes first; a right-angle corner is
// pushed out by 1/cos 45 degrees; the end points sit half the width off their one segment.
TEST(CenterLineOutline, WorkedOutlines)
{
    const float r2 = std::sqrt(2.0f);
    const std::vector<OutlineCase> cases = {
        {"straight road of 336",
         {{0, 5, 0}, {100, 5, 0}, {200, 5, 0}},
         {1, 1, 1},
         336,
         {{0, 5, -168}, {100, 5, -168}, {200, 5, -168}, {200, 5, 168}, {100, 5, 168}, {0, 5, 168}},
         {0, 1, 0, 0, 1, 0}},
        {"right angle",
         {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}},
         {3, 2, 3},
         2,
         {{0, 0, -1}, {101, 0, -1}, {101, 0, 100}, {99, 0, 100}, {99, 0, 1}, {0, 0, 1}},
         {0, 2, 0, 0, 2, 0}},
        {"a point 0.05 from the first merges",
         {{0, 0, 0}, {0.05f, 0, 0}, {100, 0, 0}, {200, 0, 0}},
         {1, 2, 3, 1},
         2,
         {{0, 0, -1}, {100, 0, -1}, {200, 0, -1}, {200, 0, 1}, {100, 0, 1}, {0, 0, 1}},
         {0, 3, 0, 0, 3, 0}},
        {"a sloped segment keeps its plan width",
         {{0, 0, 0}, {100, 100, 0}},
         {1, 1},
         2,
         {{0, 0, -r2}, {100, 100, -r2}, {100, 100, r2}, {0, 0, r2}},
         {0, 0, 0, 0}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> outline;
        std::vector<int32_t> types;
        BuildCenterLineOutline(c.centre, c.types, outline, types,
                               std::vector<float>(c.centre.size(), c.width));
        ASSERT_EQ(outline.size(), c.outline.size());
        for (size_t i = 0; i < outline.size(); ++i)
            ExpectNear(outline[i], c.outline[i], 1e-3f);
        EXPECT_EQ(types, c.outlineTypes);
    }
}

// n centre points give 2n outline points; the edges from n - 1 and 2n - 1 cross the road at its
// two ends, their midpoints on the last and the first centre point.
TEST(CenterLineOutline, CapsAtBothEnds)
{
    for (const size_t n : {2u, 3u, 5u, 9u}) {
        std::vector<Vec3> centre;
        for (size_t i = 0; i < n; ++i)
            centre.push_back({float(i) * 150.0f, 0, (i % 2) ? 60.0f : 0.0f});
        std::vector<Vec3> outline;
        std::vector<int32_t> types;
        BuildCenterLineOutline(centre, std::vector<int32_t>(n, 1), outline, types, std::vector<float>(n, 336));
        ASSERT_EQ(outline.size(), 2 * n);
        const Vec3 endCap = (outline[n - 1] + outline[n]) * 0.5f;
        const Vec3 startCap = (outline[2 * n - 1] + outline[0]) * 0.5f;
        ExpectNear(endCap, centre.back(), 1e-2f);
        ExpectNear(startCap, centre.front(), 1e-2f);
        EXPECT_NEAR(PlanDistance(outline[n - 1], outline[n]), 336.0f, 0.05f);
    }
}

// A line that turns almost straight back would push its corner out by about 200 half widths: it
// stops at 32.
TEST(CenterLineOutline, SharpTurnCappedAt32HalfWidths)
{
    const std::vector<Vec3> centre = {{0, 0, 0}, {100, 0, 0}, {0, 0, 1}};
    std::vector<Vec3> outline;
    std::vector<int32_t> types;
    BuildCenterLineOutline(centre, {1, 1, 1}, outline, types, {2, 2, 2});
    ASSERT_EQ(outline.size(), 6u);
    EXPECT_NEAR(PlanDistance(outline[1], centre[1]), 32.0f, 1e-3f);
    EXPECT_NEAR(PlanDistance(outline[4], centre[1]), 32.0f, 1e-3f);
}

// Ending on the first point makes a ring road: both caps lie across the road at that point.
TEST(CenterLineOutline, RingRoadClosesOnItsFirstPoint)
{
    const std::vector<Vec3> centre = {{0, 0, 0}, {500, 0, 0}, {500, 0, 500}, {0, 0, 500}, {0, 0, 0}};
    std::vector<Vec3> outline;
    std::vector<int32_t> types;
    BuildCenterLineOutline(centre, {1, 1, 1, 1, 1}, outline, types, std::vector<float>(5, 100));
    ASSERT_EQ(outline.size(), 10u);
    ExpectNear((outline[4] + outline[5]) * 0.5f, {0, 0, 0}, 1e-3f);
    ExpectNear((outline[9] + outline[0]) * 0.5f, {0, 0, 0}, 1e-3f);
    for (const Vec3& p : outline)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

// Nothing to go round: no point, one point, or two points that are one.
TEST(CenterLineOutline, FewerThanTwoDistinctPointsGiveNothing)
{
    const std::vector<std::vector<Vec3>> lines = {
        {}, {{3, 0, 4}}, {{0, 0, 0}, {0.05f, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const auto& line : lines) {
        std::vector<Vec3> outline{{1, 1, 1}};
        std::vector<int32_t> types{7};
        BuildCenterLineOutline(line, std::vector<int32_t>(line.size(), 1), outline, types,
                               std::vector<float>(line.size(), 336));
        EXPECT_TRUE(outline.empty());
        EXPECT_TRUE(types.empty());
    }
}
