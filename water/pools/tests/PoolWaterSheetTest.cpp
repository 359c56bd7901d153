// Water over vanishing edges: the fall that ends every sheet profile, the grid of one sheet over
// open ground and over water below, and how sheets fade where runs meet at a corner.
#include "core/Random.h"
#include "objects/tests/FakeDesignHost.h"
#include "terrain/tests/TerrainFixture.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterSheet.h"
#include "water/features/tests/WaterFixture.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolShellBuilder.h"
#include "water/pools/WaterSheetGrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A closed 240 by 480 in outline with one point per corner; the first corner is not repeated at
// the end.
const std::vector<Vec3> kSheetPoolRectangle{{0, 0, 0}, {240, 0, 0}, {240, 0, 480}, {0, 0, 480}};

class PoolWaterSheet : public TerrainFixture
{
protected:
    // The lot and the pool are built only after the base fixture is up, and the hosts below are in
    // place by then because members are constructed before SetUp runs.
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(2400, 2400);
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, kSheetPoolRectangle, {0, 0, 0, 0}, true);
        pool.AssignShape(drawn, 0, nullptr);
        pool.Rebuild();
    }
    // The builders differ only in negEdgeWater, so any difference between two falls or two sheet
    // profiles comes from the flow alone.
    std::unique_ptr<PoolShellBuilder> Builder(int negEdgeWater)
    {
        return std::make_unique<PoolShellBuilder>(pool, 12.0f, 12.0f, pool.DepthProfile(), -37.0f, -37.0f, 0.0f,
                                                  true, 2u, 3.0f, 1.0f, negEdgeWater, false, true, 36.0f, 3.0f, 1,
                                                  true, clip, 0xFFFFFFFFu);
    }
    // The fall as the finished profile runs: from its start down.
    std::vector<Vec3> Fall(int negEdgeWater, Vec3 start, Vec3 normal = {0, 1, 0})
    {
        std::vector<Vec3> points;
        BuildFallCurve(*Builder(negEdgeWater), points, start, normal);
        // BuildFallCurve leaves the floor point first and the start last, so the order is turned
        // round to let the tests read index 0 as the lip.
        std::reverse(points.begin(), points.end());
        return points;
    }
    // One sheet along a straight edge of the given length at height 0, spilling toward +z, the side its plan normal points to.
    std::unique_ptr<WaterSheet> Sheet(WaterSheetGrid& grid, float length, uint8_t flags = 0)
    {
        // The builder only lends the profile of section 3 and has to live until the static call
        // returns. The finished vertices are left in the caller's grid, so a test can drop the
        // returned sheet and still read them.
        const std::unique_ptr<PoolShellBuilder> b = Builder(2);
        const std::vector<Vec3> path{{0, 0, 0}, {length, 0, 0}};
        const std::vector<Vec3> directions{{0, 0, 1}, {0, 0, 1}};
        return PoolShellBuilder::BuildWaterSheet(grid, pool, splashes, b->sections[3].sheetProfile, path,
                                                 directions, flags, 2, 0xFFFFFFFFu, clip);
    }
    // The top byte of the colour holds the visibility, from 0 for hidden to 255 for full.
    static int Visibility(const WaterVertex& v) { return int(v.colour >> 24); }

    FakeDesignHost design;
    // Members are destroyed in reverse order, so each guard lets go before its host is gone, and
    // the pool, declared last, is destroyed while both hosts are still in place.
    ScopedHost<DesignHost> guard{design};
    waterfixture::ClockHost render;
    ScopedHost<RenderHost> renderGuard{render};
    std::vector<const OutlineBsp*> clip;
    SplashPointList splashes;
    Pool pool;
};

} // namespace

TEST_F(PoolWaterSheet, TheFallOfMediumFlowFromTheLip)
{
    // At flow 2 each step moves x by 0.6, while the drop grows by 0.3 a step: 0, 0.3, 0.6, 0.9.
    // That gives heights -5, -5, -5.3, -5.9 and -6.8.
    const std::vector<Vec3> fall = Fall(2, {-12, -5, 0});
    ASSERT_EQ(fall.size(), 36u);
    const float expected[][2] = {{-12, -5}, {-12.6f, -5}, {-13.2f, -5.3f}, {-13.8f, -5.9f}, {-14.4f, -6.8f}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(fall[i].x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(fall[i].y, expected[i][1], 1e-4f) << i;
    }
    // 35 steps of 0.6 take x from -12 to -33. Drops growing by 0.3 would reach only about -183.5
    // by then, so the last point is set on the floor at -720, not reached by the curve.
    EXPECT_NEAR(fall[35].x, -33.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fall[35].y, -720.0f);
}

TEST_F(PoolWaterSheet, FlowSetsTheFallsSpeedAndNoFlowMakesNone)
{
    // The first step is the quarter-turned normal times the speed factor.
    const struct
    {
        int flow;
        float factor;
    } cases[] = {{1, 0.3f}, {2, 0.6f}, {3, 1.0f}, {7, 1.0f}};
    for (const auto& c : cases) {
        const std::vector<Vec3> fall = Fall(c.flow, {0, -5, 0});
        ASSERT_EQ(fall.size(), 36u) << c.flow;
        // The default normal (0, 1, 0) turns to (-1, 0, 0), so flow 2 lands at x -0.6 and the
        // height stays -5. Flow 7 lies past the top level and moves as 3 does.
        EXPECT_NEAR(fall[1].x, -c.factor, 1e-5f) << c.flow;
        EXPECT_NEAR(fall[1].y, -5.0f, 1e-5f) << c.flow;
    }
    // Without flow there is not even a start point, and the sections that would carry a sheet keep
    // a wholly empty profile.
    EXPECT_TRUE(Fall(0, {0, -5, 0}).empty());
    const std::unique_ptr<PoolShellBuilder> none = Builder(0);
    for (int kind : {2, 3, 4, 6})
        EXPECT_TRUE(none->sections[size_t(kind)].sheetProfile.empty()) << kind;
    // With flow, each vanishing section's profile ends in the fall, 720 under the top.
    const std::unique_ptr<PoolShellBuilder> flowing = Builder(2);
    for (int kind : {2, 3, 4, 6}) {
        const std::vector<Vec3>& profile = flowing->sections[size_t(kind)].sheetProfile;
        // 36 is the fall alone. A section with points of its own ahead of the fall has more, such
        // as section 3, whose sheet comes to 37 rows.
        ASSERT_GE(profile.size(), 36u) << kind;
        EXPECT_FLOAT_EQ(profile.back().y, -720.0f) << kind;
        EXPECT_NEAR(profile.front().y, -5.0f, 1e-4f) << kind << " the lip first";
    }
}

TEST_F(PoolWaterSheet, AFallThatWouldPassTheFloorKeepsThePointsItMade)
{
    // Only 20 in remain between the start and the floor at -720, so the curve runs out of height
    // before it has its 36 points.
    const std::vector<Vec3> fall = Fall(3, {-12, -700, 0});
    ASSERT_GE(fall.size(), 2u);
    ASSERT_LT(fall.size(), 36u) << "stops before the 36th point";
    EXPECT_FLOAT_EQ(fall.back().y, -720.0f);
    // The last point is left out because it lies on the floor itself, below the -719 bound that
    // the points before it keep.
    for (size_t i = 1; i + 1 < fall.size(); ++i) {
        EXPECT_LT(fall[i].x, fall[i - 1].x) << i;
        EXPECT_GE(fall[i].y, -719.0f) << i << " every point made lies above the floor";
    }
}

TEST(WaterSheetGridShades, ByFlowLevel)
{
    // Level 0 shades like level 1, and levels outside 0 to 3 give 0 for both shades. From 1 to 3,
    // shadeA falls while shadeB rises.
    const int table[][3] = {{0, 160, 50}, {1, 160, 50}, {2, 110, 70}, {3, 80, 90}, {4, 0, 0}, {-1, 0, 0}};
    for (const auto& row : table) {
        WaterSheetGrid grid(nullptr);
        grid.SetShades(row[0]);
        EXPECT_EQ(grid.shadeA, row[1]) << row[0];
        EXPECT_EQ(grid.shadeB, row[2]) << row[0];
    }
}

TEST_F(PoolWaterSheet, OverOpenGroundTheSheetFallsItsWholeWay)
{
    WaterSheetGrid grid(&pool);
    const std::unique_ptr<WaterSheet> sheet = Sheet(grid, 480);
    ASSERT_NE(sheet, nullptr);
    // The path cut into 480 / 6 even spans, both ends included.
    EXPECT_EQ(grid.cols, 81);
    // Spans are measured in plan, x and z only, so the height of the lip plays no part.
    for (int c = 0; c + 1 < grid.cols; ++c)
        EXPECT_NEAR(std::hypot(grid.At(0, c + 1).x - grid.At(0, c).x, grid.At(0, c + 1).z - grid.At(0, c).z), 6.0f,
                    0.05f)
            << c;
    // The sloped profile: the lip, the slope's foot, then 36 fall points less the repeated start.
    EXPECT_EQ(grid.rows, 37);
    for (int c = 0; c < grid.cols; ++c) {
        // The last row sits 0.1 above the end of the profile, at -719.9.
        EXPECT_NEAR(grid.At(grid.rows - 1, c).y, -720.0f + 0.1f, 1e-3f) << c;
        // The 35 fall steps of 0.6 carry the foot 21 in outward on their own, so 20 is passed even
        // without the slope.
        EXPECT_GT(grid.At(grid.rows - 1, c).z, grid.At(0, c).z + 20.0f) << "falls outward";
    }
    // The hidden last row stays the faintest after the colours are blurred.
    const int middle = grid.cols / 2;
    EXPECT_LT(Visibility(grid.At(grid.rows - 1, middle)), Visibility(grid.At(grid.rows / 2, middle)));
    EXPECT_TRUE(splashes.points.empty());
}

TEST_F(PoolWaterSheet, BetweenPlainWallsBothEndColumnsAreHidden)
{
    WaterSheetGrid open(&pool), closed(&pool);
    // Building a sheet draws random numbers. The same seed before each build makes the two grids
    // differ by their flags alone, and without it the exact match in the middle column could fail.
    RandomSeed = 11;
    ASSERT_NE(Sheet(open, 480, 0), nullptr);
    RandomSeed = 11;
    ASSERT_NE(Sheet(closed, 480, 3), nullptr);
    const int row = 5;
    EXPECT_LT(Visibility(closed.At(row, 0)), Visibility(open.At(row, 0)));
    EXPECT_LT(Visibility(closed.At(row, closed.cols - 1)), Visibility(open.At(row, open.cols - 1)));
    // Hiding the ends must not reach the middle column, so this one is compared for equality and
    // not for less.
    EXPECT_EQ(Visibility(closed.At(row, closed.cols / 2)), Visibility(open.At(row, open.cols / 2)));
}

TEST_F(PoolWaterSheet, ASeededGeneratorGivesEqualSheets)
{
    WaterSheetGrid a(&pool), b(&pool);
    RandomSeed = 1234;
    ASSERT_NE(Sheet(a, 240), nullptr);
    RandomSeed = 1234;
    ASSERT_NE(Sheet(b, 240), nullptr);
    // Equal sizes are asserted first because memcmp reads as many bytes from b as a holds.
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(WaterVertex)), 0);
}

TEST_F(PoolWaterSheet, OverWaterBelowTheSheetEndsAtTheLowestHitWithSplashesApart)
{
    // Water at -100 under the whole edge; the pick reports it as a water hit.
    int waterElement = 0;
    render.pick = [&](PickQuery& q) {
        // The segment crosses the water when its ends lie on opposite sides of -100 or touch it. A
        // level segment is turned away because the division below would be by zero.
        if (!((q.Start.y - -100.0f) * (q.End.y - -100.0f) <= 0.0f) || q.Start.y == q.End.y)
            return false;
        // The share of the way down to the water: from -90 to -110 it is 10 / 20 = 0.5, which puts
        // the hit at -100.
        const float t = (q.Start.y - -100.0f) / (q.Start.y - q.End.y);
        q.Hit = true;
        q.HitPoint = q.Start + (q.End - q.Start) * t;
        q.HitSub = 5;
        q.HitWater = &waterElement;
        q.HitObject = nullptr;
        return true;
    };
    WaterSheetGrid grid(&pool);
    ASSERT_NE(Sheet(grid, 480), nullptr);
    // A fall cut short by the water has fewer rows than the 37 of the same sheet over open ground.
    ASSERT_LT(grid.rows, 37);
    for (int c = 0; c < grid.cols; ++c)
        EXPECT_NEAR(grid.At(grid.rows - 1, c).y, -100.0f, 0.05f) << c;
    // At least two splashes are needed for the spacing loop below to compare anything.
    ASSERT_GE(splashes.points.size(), 2u);
    for (size_t i = 0; i < splashes.points.size(); ++i) {
        EXPECT_NEAR(splashes.points[i].position.y, -100.0f, 1e-3f);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(Length(splashes.points[i].position - splashes.points[j].position), 6.0f);
    }
}

TEST_F(PoolWaterSheet, ASheetThatMeetsSomethingAtOnceIsNotMade)
{
    render.pick = [](PickQuery& q) {
        // Each pick hits at its own start, so the sheet has no length to fall and the build
        // returns null.
        q.Hit = true;
        q.HitPoint = q.Start;
        q.HitSub = 0;
        return true;
    };
    WaterSheetGrid grid(&pool);
    EXPECT_EQ(Sheet(grid, 480), nullptr);
}

TEST(WaterSheetGridFade, CornersFadeByTheirMitreAndRowZeroNever)
{
    WaterSheetGrid grid(nullptr);
    grid.cols = 3;
    grid.rows = 3;
    // The grid is filled by hand here, so the vertex count has to match cols times rows before At
    // is used.
    grid.vertices.resize(9);
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            grid.At(k, c) = {float(c) * 6.0f, -float(k) * 5.0f, -float(k) * 2.0f, SheetVertexColour(160, 50, 255),
                             0, 0, -1, 0, 0};
    // A right angle (1 / cos 45) and a turn just past 96 degrees (scale 1.5).
    const std::vector<float> mitre{1.41421356f, 1.0f, 1.5f};
    const std::vector<Vec3> normals(3, Vec3{0, 0, -1});
    // The expected values fit a straight fade from mitre 1 to 1.5: (1.5 - 1.4142) / 0.5 * 255 =
    // 43.75, so 44. A mitre of 1 keeps 255 and 1.5 leaves 0.
    grid.FadeBends(normals, mitre);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.At(0, c).colour >> 24, 255u) << c;
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(grid.At(k, 0).colour >> 24, 44u) << k;
        EXPECT_EQ(grid.At(k, 1).colour >> 24, 255u) << k;
        EXPECT_EQ(grid.At(k, 2).colour >> 24, 0u) << k;
    }
}
