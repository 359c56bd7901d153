#include "core/MathConst.h"
#include "core/OutlineDetail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A ring around (1500, 1500) whose points step out by depth in turn: count / 2 inward corners.
std::vector<Vec3> Zigzag(int count, double radius, double depth)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count * 2.0 * kPi;
        const double r = i % 2 ? radius + depth : radius;
        points.push_back({float(1500.0 + r * std::cos(t)), 0.0f, float(1500.0 + r * std::sin(t))});
    }
    return points;
}

} // namespace

TEST(OutlineDetail, CountsTheCornersThatTurnAgainstTheWinding)
{
    // A five-pointed star: its five inner points turn inward, either way round.
    std::vector<Vec3> star;
    for (int i = 0; i < 10; ++i) {
        const double t = i * kPi / 5.0, r = i % 2 ? 40.0 : 100.0;
        star.push_back({float(r * std::cos(t)), 0.0f, float(r * std::sin(t))});
    }
    EXPECT_EQ(CountInwardCorners(star, 5), 5u);
    std::vector<Vec3> reversed(star.rbegin(), star.rend());
    EXPECT_EQ(CountInwardCorners(reversed, 5), 5u);
    // Counted only to one past the limit.
    EXPECT_EQ(CountInwardCorners(star, 3), 4u);

    // A square with a notch cut into its top: the notch's tip turns inward, its shoulders not.
    const std::vector<Vec3> notched{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {60, 0, 100},
                                    {50, 0, 50}, {40, 0, 100}, {0, 0, 100}};
    EXPECT_EQ(CountInwardCorners(notched, 1), 1u);
}

TEST(OutlineDetail, ARingOfAMillionPointsIsWithinTheLimit)
{
    // 0.19 inches apart, 30,000 from the centre: float rounding bends them both ways.
    std::vector<Vec3> ring;
    for (int i = 0; i < 1000000; ++i) {
        const double t = double(i) / 1000000 * 2.0 * kPi;
        ring.push_back({float(1500.0 + 30000.0 * std::cos(t)), 0.0f, float(1500.0 + 30000.0 * std::sin(t))});
    }
    EXPECT_EQ(CountInwardCorners(ring), 0u);
    EXPECT_TRUE(WithinOutlineDetail(ring));
}

TEST(OutlineDetail, TheLimitIsFiveThousandInwardCorners)
{
    EXPECT_EQ(kMaxInwardCorners, 5000u);
    EXPECT_TRUE(WithinOutlineDetail(Zigzag(10000, 1400.0, 3.0)));
    EXPECT_FALSE(WithinOutlineDetail(Zigzag(10002, 1400.0, 3.0)));
    EXPECT_FALSE(WithinOutlineDetail(Zigzag(1000000, 1400.0, 3.0)));
    // Repeated points and straight runs turn no corner.
    std::vector<Vec3> square;
    for (int i = 0; i < 40000; ++i)
        square.push_back({float(i % 10000), 0.0f, 0.0f});
    square.resize(10000);
    for (int i = 0; i < 10000; ++i)
        square.push_back({10000.0f, 0.0f, float(i)});
    for (int i = 0; i < 10000; ++i)
        square.push_back({float(10000 - i), 0.0f, 10000.0f});
    for (int i = 0; i < 10000; ++i)
        square.push_back({0.0f, 0.0f, float(10000 - i)});
    for (int i = 0; i < 4; ++i)
        square.push_back(square.back());
    EXPECT_EQ(CountInwardCorners(square), 0u);
}
