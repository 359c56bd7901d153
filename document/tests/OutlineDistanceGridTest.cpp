/*
 * Checks a grid of signed distances from terrain cells to the nearest sample on an outline,
 * negative inside and positive outside. Build takes a rectangle in cells, while outline and
 * samples are in inches, so the Terrain cell sizes link the two and must be set before it runs.
 * The main test recomputes each cell by brute force, and the others cover the block split, the
 * marker for skipped insides, the mask and missing samples.
 */
#include "document/OutlineDistanceGrid.h"
#include "shape/PolygonEdgeTable.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A square outline from (lo, lo) to (hi, hi) with samples every `step` inches along it.
std::vector<Vec2> Square(float lo, float hi) { return {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}; }

// Each edge gives its start corner and leaves its end to the next edge, so no corner appears
// twice: a square of side 10 with step 1 gives 40 samples. The count is rounded down, so the
// spacing is never finer than asked, and an edge shorter than step gives none.
std::vector<Vec2> Samples(const std::vector<Vec2>& outline, float step)
{
    std::vector<Vec2> samples;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const int n = static_cast<int>(Length(b - a) / step);
        for (int k = 0; k < n; ++k)
            samples.push_back(a + (b - a) * (static_cast<float>(k) / n));
    }
    return samples;
}

class DistanceGridTest : public ::testing::Test
{
protected:
    // Width and depth differ so that swapped axes cannot go unnoticed. Both are static and keep
    // these values after the test.
    void SetUp() override
    {
        Terrain::CellWidth = 2.0f;
        Terrain::CellDepth = 3.0f;
    }
};

}  // namespace

TEST(OutlineDistanceGridBlocks, SizesFollowTheRectangle)
{
    auto one = OutlineDistanceGrid::MakeBlocks(20, 20);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].right, 20);
    auto wide = OutlineDistanceGrid::MakeBlocks(300, 40);
    ASSERT_EQ(wide.size(), 16u);  // 8 columns of 38 (the last 34) in 2 rows of 32 and 8
    EXPECT_EQ(wide[0].right - wide[0].left, 38);
    EXPECT_EQ(wide[0].bottom - wide[0].top, 32);
    // Blocks run row by row: index 7 ends the first row at 7 * 38 + 34 = 300, and index 15 ends
    // the second at 32 + 8 = 40.
    EXPECT_EQ(wide[7].right, 300);
    EXPECT_EQ(wide[15].bottom, 40);
}

TEST_F(DistanceGridTest, MatchesDirectTestsEverywhere)
{
    const auto outline = Square(20, 100);
    const auto samples = Samples(outline, 1.0f);
    OutlineDistanceGrid grid(true, true);
    // Right and bottom are exclusive: 70 - 2 = 68 columns and 45 - 1 = 44 rows. In inches the
    // cells span 4 to 138 by 3 to 132, so they lie on both sides of the outline.
    grid.Build({2, 1, 70, 45}, outline, samples);
    ASSERT_EQ(grid.width, 68);
    ASSERT_EQ(grid.height, 44);
    PolygonEdgeTable table(outline);
    float largestInside = 0;
    for (int r = 0; r < grid.height; ++r) {
        for (int c = 0; c < grid.width; ++c) {
            const Vec2 p{(c + 2) * 2.0f, (r + 1) * 3.0f};
            float best = kNoneSquared;
            for (const Vec2& s : samples)
                best = std::min(best, LengthSq(s - p));
            const float d = std::sqrt(best);
            const bool inside = table.Contains(p);
            // A cell that counts as inside but sits right on a sample has distance 0, which
            // carries no usable sign. The small minimum keeps it negative.
            const float expected = inside ? -std::max(d, 0.0001f) : d;
            ASSERT_FLOAT_EQ(grid.ValueAt(c, r), expected) << c << ", " << r;
            if (inside)
                largestInside = std::max(largestInside, d);
        }
    }
    // The maximum is kept as a positive length although the inside values themselves are negative.
    EXPECT_FLOAT_EQ(grid.maxInside, largestInside);
    EXPECT_GT(grid.maxOutside, 0.0f);
    grid.Release();
    EXPECT_EQ(grid.width, 0);
    EXPECT_TRUE(grid.values.empty());
}

TEST_F(DistanceGridTest, InsideOffGivesTheMarkerValue)
{
    const auto outline = Square(0, 60);
    OutlineDistanceGrid grid(false, true);
    grid.Build({0, 0, 40, 30}, outline, Samples(outline, 2.0f));
    int insideCells = 0;
    for (float v : grid.values)
        if (v < 0) {
            // With the first flag off, inside cells get this fixed value instead of a measured
            // distance, and it still tells inside from outside by its sign.
            EXPECT_EQ(v, -0.001f);
            ++insideCells;
        }
    EXPECT_GT(insideCells, 0);
    EXPECT_LE(grid.maxInside, 0.001f);
}

TEST_F(DistanceGridTest, MaskAndEmptySamples)
{
    const auto outline = Square(0, 10);
    // One byte for each cell of the 50 by 40 rectangle. The outline covers just the first 10
    // inches, so negative values everywhere show that the mask, not the outline, decides what is
    // inside.
    std::vector<uint8_t> mask(50 * 40, 1);
    OutlineDistanceGrid grid(true, true);
    grid.Build({0, 0, 50, 40}, outline, Samples(outline, 1.0f), mask.data());
    for (float v : grid.values)
        ASSERT_LT(v, 0.0f);

    OutlineDistanceGrid far(true, true);
    far.Build({0, 0, 10, 10}, outline, {});
    // Without samples there is no nearest point, so each cell holds kNone. Its sign may still
    // differ, hence the absolute value.
    for (float v : far.values)
        ASSERT_EQ(std::fabs(v), kNone);
}
