// A plant's plan symbol is picked where the plan draws it: the square flat at the plant's top,
// turned by the plant's heading; the hit lies on the square, nearer than the ground below it.
#include "core/PickQuery.h"
#include "core/Vec3.h"
#include "objects/Object.h"
#include "plants/PlantSymbol.h"

#include <gtest/gtest.h>

namespace {

// An 80 in symbol at the top of a plant 60 in tall standing at (100, 0, 200), turned 45 degrees.
constexpr float kSymbolTop = 60, kSymbolSide = 80;
constexpr float kEighthTurn = 0.7853982f;

class PlantSymbolPick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const float white[4] = {1, 1, 1, 1};
        m_symbol.Update({100, kSymbolTop, 200}, kSymbolSide, kEighthTurn, nullptr, white);
    }
    PickQuery Down(float x, float z, float from = 1000, float to = -1000) const
    {
        PickQuery query;
        PickQuery::Init(query, {x, from, z}, {x, to, z}, 0, nullptr, nullptr, nullptr, 1);
        return query;
    }
    PlantSymbol m_symbol;
    Object m_plant;
};

} // namespace

TEST_F(PlantSymbolPick, TheTurnedSquareAtThePlantsTopIsHit)
{
    // Turned by 45 degrees the square's corners lie on the axes, 40 x 1.414 = 56.6 in out; its
    // sides cross the diagonals at 40 / 1.414 = 28.3 in along each axis.
    struct Case
    {
        const char* what;
        float dx, dz;
        bool hit;
    };
    for (const Case& c : {Case{"the centre", 0, 0, true}, Case{"towards a corner on the x axis", 50, 0, true},
                          Case{"towards a corner on the z axis", 0, -54, true},
                          Case{"beyond a corner", 60, 0, false},
                          Case{"a corner of the square as if unturned", 38, 38, false},
                          Case{"just inside a side", 27, 27, true}, Case{"just outside a side", 30, -30, false}}) {
        PickQuery query = Down(100 + c.dx, 200 + c.dz);
        m_symbol.Pick(query, &m_plant);
        EXPECT_EQ(query.Hit, c.hit) << c.what;
        if (!c.hit || !query.Hit)
            continue;
        EXPECT_EQ(query.HitObject, &m_plant) << c.what;
        EXPECT_EQ(query.HitItem, -1) << c.what;
        EXPECT_NEAR(query.HitPoint.y, kSymbolTop, 1e-3f) << c.what << ": the hit is on the square";
        EXPECT_NEAR(query.HitPoint.x, 100 + c.dx, 1e-3f) << c.what;
        EXPECT_NEAR(query.HitPoint.z, 200 + c.dz, 1e-3f) << c.what;
        EXPECT_NEAR(query.HitDist, 1000 - kSymbolTop, 1e-2f) << c.what;
    }
}

TEST_F(PlantSymbolPick, TheSymbolIsNearerThanTheGroundItStandsOn)
{
    // The region under the plant has taken the ray where it meets the ground.
    Object region;
    PickQuery query = Down(100, 200);
    ASSERT_TRUE(PickQuery::RecordHit(query, &region, {100, 0, 200}, {0, 1, 0}, 1000, -1, 0));
    m_symbol.Pick(query, &m_plant);
    EXPECT_EQ(query.HitObject, &m_plant);
    EXPECT_NEAR(query.HitDist, 940, 1e-2f);
}

TEST_F(PlantSymbolPick, ASlantedRayMeetsTheSquareAtItsHeight)
{
    // From (0, 1000) to (200, -1000) along x: y = 60 at x = 94, inside; y = 0 at x = 100.
    PickQuery query;
    PickQuery::Init(query, {0, 1000, 200}, {200, -1000, 200}, 0, nullptr, nullptr, nullptr, 1);
    m_symbol.Pick(query, &m_plant);
    ASSERT_TRUE(query.Hit);
    EXPECT_NEAR(query.HitPoint.x, 94, 1e-2f);
    EXPECT_NEAR(query.HitPoint.y, kSymbolTop, 1e-3f);
}

TEST_F(PlantSymbolPick, ARayThatEndsAboveTheSquareOrIsLevelMissesIt)
{
    PickQuery above = Down(100, 200, 1000, kSymbolTop + 1);
    m_symbol.Pick(above, &m_plant);
    EXPECT_FALSE(above.Hit);
    PickQuery level;
    PickQuery::Init(level, {0, kSymbolTop, 200}, {200, kSymbolTop, 200}, 0, nullptr, nullptr, nullptr, 1);
    m_symbol.Pick(level, &m_plant);
    EXPECT_FALSE(level.Hit);
    PlantSymbol none;
    PickQuery empty = Down(100, 200);
    none.Pick(empty, &m_plant);
    EXPECT_FALSE(empty.Hit) << "a symbol never updated has no square";
}
