// A plant's plan symbol is picked where the plan draws it: flat at the plant's top, inside the
// symbol's box, which is the square of the symbol's side before the plant's heading turns it; the
// hit lies at the top, nearer than the ground below it.
#include "core/Box3.h"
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

TEST(PlantSymbolBounds, TheSquareWithoutTheHeading)
{
    // A 40 in symbol centred at (10, 25, 20): x from 10 - 20 to 10 + 20, z from 0 to 40, y 25,
    // whatever the heading (turned 45 degrees the square's corners would reach 10 +/- 28.28).
    const float white[4] = {1, 1, 1, 1};
    for (const float heading : {0.0f, 0.5235988f, kEighthTurn, 1.5707964f, -2.0f}) {
        PlantSymbol symbol;
        symbol.Update({10, 25, 20}, 40, heading, nullptr, white);
        const Box3& b = symbol.bounds;
        EXPECT_FLOAT_EQ(b.minX, -10) << "heading " << heading;
        EXPECT_FLOAT_EQ(b.maxX, 30) << "heading " << heading;
        EXPECT_FLOAT_EQ(b.minZ, 0) << "heading " << heading;
        EXPECT_FLOAT_EQ(b.maxZ, 40) << "heading " << heading;
        EXPECT_FLOAT_EQ(b.minY, 25) << "heading " << heading;
        EXPECT_FLOAT_EQ(b.maxY, 25) << "heading " << heading;
    }
}

TEST_F(PlantSymbolPick, APointInsideTheBoxInXAndZIsHit)
{
    // The box of the 80 in symbol at (100, 200) is x 60..140, z 160..240, edges included, though
    // the symbol is turned 45 degrees (its turned corners would lie on the axes, 56.6 in out).
    struct Case
    {
        const char* what;
        float dx, dz;
        bool hit;
    };
    for (const Case& c : {Case{"the centre", 0, 0, true}, Case{"near a corner of the box", 38, 38, true},
                          Case{"the box's corner itself", -40, 40, true}, Case{"on the box's side", 40, 0, true},
                          Case{"inside, off the turned square's side", 30, -30, true},
                          Case{"where the turned square reaches past the box in x", 50, 0, false},
                          Case{"where the turned square reaches past the box in z", 0, -54, false},
                          Case{"just past the box's side", 40.5f, 10, false}}) {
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
