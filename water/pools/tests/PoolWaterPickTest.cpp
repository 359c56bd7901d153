// The pool's water along pick rays, from the state a rebuild leaves.
#include "core/PickQuery.h"
#include "water/pools/Pool.h"

#include <gtest/gtest.h>

namespace {

// A 100 in square pool with its water at 0 and 2 in of coping.
class PoolWaterPick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pool.Outline().poly.points = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {50, 0, 100}, {50, 0, 50}, {0, 0, 50}};
        pool.bounds = {0, -60, 0, 100, 2, 100};
        pool.CopingHeight = 2;
        pool.waterElevation = 0;
    }
    float Pick(const Vec3& start, const Vec3& end) const
    {
        PickQuery query;
        PickQuery::Init(query, start, end, 0);
        return pool.IntersectWaterSurface(query);
    }
    Pool pool{kNoHandle};
};

TEST_F(PoolWaterPick, StraightDownLessTheAllowance)
{
    // Allowance (2 + 2) / 1 + 12 = 16 off the 100 in down to the water.
    EXPECT_NEAR(Pick({25, 100, 25}, {25, -100, 25}), 84.0f, 1e-3f);
}

TEST_F(PoolWaterPick, MissesGiveNone)
{
    const struct
    {
        Vec3 start, end;
        const char* why;
    } cases[] = {
        {{200, 100, 25}, {200, -100, 25}, "outside the bounds"},
        {{25, 100, 75}, {25, -100, 75}, "in the bounds, outside the outline"},
        {{-50, 1, 25}, {150, 1, 25}, "level with the water"},
        {{25, 100, 25}, {25, 50, 25}, "ends above the water"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pick(c.start, c.end), kNone) << c.why;
    pool.Outline().poly.points.clear();
    EXPECT_EQ(Pick({25, 100, 25}, {25, -100, 25}), kNone) << "a pool not built has no water";
}

} // namespace
