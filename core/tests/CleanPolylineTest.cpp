// Strip outlines around a drawn centre line: offsets, mitres, merged points and ends.
#include "core/CleanPolyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectPoint(const Vec3& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(p.y, y, 1e-4f);
    EXPECT_NEAR(p.z, z, 1e-4f);
}

TEST(CleanPolyline, TwoPointsMakeARectangleLeftSideFirst)
{
    std::vector<Vec3> outline;
    std::vector<int> types;
    CleanPolyline({{0, 3, 0}, {240, 3, 0}}, {2, 2}, outline, types, {48, 48});
    ASSERT_EQ(outline.size(), 4u);
    ExpectPoint(outline[0], 0, 3, 24);
    ExpectPoint(outline[1], 240, 3, 24);
    ExpectPoint(outline[2], 240, 3, -24);
    ExpectPoint(outline[3], 0, 3, -24);
    EXPECT_EQ(types, (std::vector<int>{0, 0, 0, 0}));
}

TEST(CleanPolyline, CornersAreMitredAndSharpTurnsCapped)
{
    std::vector<Vec3> outline;
    std::vector<int> types;
    CleanPolyline({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {1, 2, 3}, outline, types, {20, 20, 20});
    ASSERT_EQ(outline.size(), 6u);
    ExpectPoint(outline[1], 90, 0, 10);   // inside of the turn
    ExpectPoint(outline[4], 110, 0, -10); // outside: half width / cos 45°
    ExpectPoint(outline[2], 90, 0, 100);
    EXPECT_EQ(types, (std::vector<int>{0, 2, 0, 0, 2, 0}));

    // Doubling back: the mitre would run far off; it stops at 32 half widths.
    CleanPolyline({{0, 0, 0}, {100, 0, 0}, {0, 0, 5}}, {0, 0, 0}, outline, types, {20, 20, 20});
    ASSERT_EQ(outline.size(), 6u);
    const Vec3 d = outline[1] - Vec3{100, 0, 0};
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 320.0f, 0.01f);
}

TEST(CleanPolyline, ClosePointsMergeAndTooFewGiveNothing)
{
    std::vector<Vec3> outline;
    std::vector<int> types;
    // The middle point lies within 0.1 of the first and goes; of the last pair the earlier goes.
    CleanPolyline({{0, 0, 0}, {0.05f, 0, 0}, {100, 0, 0}, {100.05f, 0, 0}}, {1, 1, 1, 1}, outline, types,
                  {10, 10, 10, 10});
    ASSERT_EQ(outline.size(), 4u);
    ExpectPoint(outline[0], 0, 0, 5);
    ExpectPoint(outline[1], 100.05f, 0, 5);

    // Two points snapped together clean to one: no strip at all.
    CleanPolyline({{7, 0, 7}, {7.05f, 0, 7}}, {0, 0}, outline, types, {48, 48});
    EXPECT_TRUE(outline.empty());
    EXPECT_TRUE(types.empty());
    CleanPolyline({{0, 0, 0}}, {0}, outline, types, {48});
    EXPECT_TRUE(outline.empty());
    // Lists that do not match the points are not read past their ends.
    CleanPolyline({{0, 0, 0}, {10, 0, 0}}, {0}, outline, types, {48, 48});
    EXPECT_TRUE(outline.empty());
    CleanPolyline({{0, 0, 0}, {10, 0, 0}}, {0, 0}, outline, types, {48});
    EXPECT_TRUE(outline.empty());
}

} // namespace
