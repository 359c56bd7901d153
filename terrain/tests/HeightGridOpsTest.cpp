/*
 * Checks the height grid routines on small arrays whose results can be worked out by hand, then
 * the terrain's own edits of a rectangle of vertices. The free functions take row-major data,
 * column + row * width, and change it in place or fill the vectors passed in. The TerrainEdit
 * fixture builds a small lot, and its one test runs its edits in sequence on the same four
 * vertices, so each expected height depends on the calls before it.
 */
#include "terrain/HeightGridOps.h"
#include "terrain/tests/TerrainFixture.h"

#include <cmath>
#include <vector>

TEST(HeightGridOps, BlurKeepsConstantsAndSpreadsASpike)
{
    // A level grid stays level right up to its rim, so the blur's weights must still add up to 1
    // where neighbours are missing.
    std::vector<float> flat(5 * 4, 3.0f);
    BlurHeightGrid(flat.data(), 5, 4, 3);
    for (float v : flat)
        EXPECT_FLOAT_EQ(v, 3.0f);

    std::vector<float> spike(5 * 5, 0.0f);
    spike[2 + 2 * 5] = 16;
    std::vector<float> unchanged = spike;
    BlurHeightGrid(unchanged.data(), 5, 5, 0);
    EXPECT_EQ(unchanged, spike);
    BlurHeightGrid(spike.data(), 5, 5, 1);
    // One pass weighs 1, 2, 1 over 4 along each axis: the centre keeps 16 * 1/2 * 1/2 = 4, a side
    // neighbour gets 16 * 1/4 * 1/2 = 2 and a diagonal one 16 * 1/16 = 1.
    EXPECT_FLOAT_EQ(spike[2 + 2 * 5], 4);
    EXPECT_FLOAT_EQ(spike[1 + 2 * 5], 2);
    EXPECT_FLOAT_EQ(spike[2 + 3 * 5], 2);
    EXPECT_FLOAT_EQ(spike[1 + 1 * 5], 1);
    EXPECT_FLOAT_EQ(spike[0 + 0 * 5], 0);
}

TEST(HeightGridOps, FillMissingGrowsFourCellsAroundAValue)
{
    const int n = 15;
    std::vector<float> grid(n * n, kNoHeight);
    grid[7 + 7 * n] = 5;
    grid[0] = NAN;  // not a number: missing too
    FillMissingHeights(grid.data(), n, n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // The growth is square, not round: columns and rows 3 to 11 take the 5, diagonals
            // included, and the rest hold kNoHeight. That goes for cell 0 too, whose NaN is turned
            // into the marker.
            const bool near = std::abs(c - 7) <= 4 && std::abs(r - 7) <= 4;
            if (near)
                EXPECT_FLOAT_EQ(grid[c + r * n], 5) << c << "," << r;
            else
                EXPECT_EQ(grid[c + r * n], kNoHeight) << c << "," << r;
        }
    }
}

TEST(HeightGridOps, RasterisingWritesOnlyCoveredCellCentres)
{
    const int w = 8, h = 6;
    // Value = x: a square from (1, 1) to (5, 4); centres 1.5 .. 4.5 by 1.5 .. 3.5.
    std::vector<float> grid(w * h, -1.0f);
    // Columns run along x and rows along z, while y is the value. With y equal to x a covered cell
    // reads its centre's x, so column 2 gets 2.5.
    const Vec3 square[] = {{1, 1, 1}, {5, 5, 1}, {5, 5, 4}, {1, 1, 4}};
    RasterizePolygonHeights(grid.data(), w, h, square, 4);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const bool inside = c >= 1 && c <= 4 && r >= 1 && r <= 3;
            EXPECT_FLOAT_EQ(grid[c + r * w], inside ? c + 0.5f : -1.0f) << c << "," << r;
        }
    }

    std::vector<float> mesh(w * h, -1.0f);
    const std::vector<Vec3> outside = {{-10, 1, -10}, {-2, 1, -10}, {-2, 1, -3}};
    RasterizeTriangleMesh(mesh.data(), w, h, outside, {0, 1, 2});
    for (float v : mesh)
        EXPECT_EQ(v, -1.0f);
    const std::vector<Vec3> cover = {{-20, 7, -20}, {40, 7, -20}, {-20, 7, 40}};
    RasterizeTriangleMesh(mesh.data(), w, h, cover, {0, 1, 2, 0, 1, 99});  // a bad index is skipped
    for (float v : mesh)
        EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST(HeightGridOps, RibbonGridSizesAreBounded)
{
    Terrain::CellsPerUnitX = Terrain::CellsPerUnitZ = 0.5f;
    const std::vector<Vec3> a = {{0, 0, 0}, {1, 0, 0}}, b = {{0, 0, 1}, {1, 0, 1}};
    std::vector<Vec3> points;
    std::vector<int> idx;
    BuildRibbonGrid(a, b, points, idx, {0, 0, 0}, 1, 1, 1, 1, 10);
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(idx.size(), 6u);
    EXPECT_FLOAT_EQ(points[3].x, 0.5f);  // b's end in grid units
    EXPECT_FLOAT_EQ(points[3].z, 0.5f);

    const std::vector<Vec3> longA = {{0, 0, 0}, {10000, 0, 0}}, longB = {{0, 0, 500}, {10000, 0, 500}};
    // The call replaces what the vectors held. The result is capped at 200 by 20 points with two
    // triangles per cell, and the origin is taken off after scaling: 10000 * 0.5 - 1 = 4999.
    BuildRibbonGrid(longA, longB, points, idx, {1, 0, 0}, 10000, 10000, 10000, 500, 1);
    EXPECT_EQ(points.size(), 200u * 20u);
    EXPECT_EQ(idx.size(), 199u * 19u * 6u);
    EXPECT_FLOAT_EQ(points.back().x, 5000 - 1.0f);
    EXPECT_FLOAT_EQ(points.back().z, 250);
}

TEST(HeightGridOps, RelaxPinsPointsAndBlursElsewhere)
{
    const int n = 40;
    std::vector<float> grid(n * n, 0.0f), plain;
    grid[5 + 5 * n] = 10;
    grid[30 + 30 * n] = 6;
    plain = grid;
    const std::vector<Vec3> pts = {{5, 10, 5}, {6, 10, 5}, {5, 10, 6}};
    // The indices pick the pins from pts, whose x and z are grid columns and rows and whose y is
    // the height to hold.
    RelaxHeightGrid(grid.data(), n, n, {0, 1, 2}, pts);
    EXPECT_FLOAT_EQ(grid[5 + 5 * n], 10);
    // Far from every pin the spike melted the way 256 plain blurs melt it.
    BlurHeightGrid(plain.data(), n, n, 256);
    EXPECT_NEAR(grid[30 + 30 * n], plain[30 + 30 * n], 1e-4);
    EXPECT_LT(grid[30 + 30 * n], 1.0f);

    std::vector<float> w;
    BuildPinWeights(w, n, n, {0, 1, 2}, pts);
    EXPECT_FLOAT_EQ(w[5 + 5 * n], 1);
    EXPECT_EQ(w[20 + 20 * n], 0);
}

namespace {
class TerrainEdit : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(240, 240);
    }
};
}  // namespace

TEST_F(TerrainEdit, ValueGridsWriteHeightsAndMoveSplitCells)
{
    // Right and bottom are exclusive, so this is 2 by 2 vertices and the four values go to (10,
    // 10), (11, 10), (10, 11) and (11, 11).
    const VertexRect rect{10, 10, 12, 12};
    const float deltas[] = {1, 3, 5, 7};
    terrain.SplitCell(10, 10);
    terrain.AddHeights(rect, deltas);
    EXPECT_FLOAT_EQ(terrain.HeightAt(11, 10), 3);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 11), 5);
    // The cell's centre point moves by the bilinear delta, its corners by theirs.
    const CellPolygons* cell = terrain.GetCellPolygons(10, 10);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->polygons[0][2].y, 4);  // centre: mean of 1, 3, 5, 7
    EXPECT_FLOAT_EQ(cell->polygons[0][1].y, 5);  // (10, 11)

    terrain.AddScaledHeights(rect, deltas, -1);
    EXPECT_FLOAT_EQ(terrain.HeightAt(11, 11), 0);
    EXPECT_NEAR(cell->polygons[0][2].y, 0, 1e-6);

    // Each height moves by weight * (target - height): from 0, weight 0.5 gives 5, weight 1 gives
    // 10 and weight 0 leaves 0.
    const float targets[] = {10, 10, 10, 10}, weights[] = {0.5f, 0.5f, 1, 0};
    terrain.BlendHeights(rect, targets, weights);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 10), 5);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 11), 10);
    EXPECT_FLOAT_EQ(terrain.HeightAt(11, 11), 0);
    terrain.BlendHeights(rect, targets, nullptr);  // both arrays are required
    EXPECT_FLOAT_EQ(terrain.HeightAt(11, 11), 0);

    terrain.SetHeights(rect, deltas);
    EXPECT_FLOAT_EQ(terrain.HeightAt(11, 11), 7);
    EXPECT_FLOAT_EQ(cell->polygons[0][2].y, 4);

    // Values that are not numbers leave the ground as it was.
    const float damaged[] = {NAN, INFINITY, 2, -INFINITY};
    // Each value is judged alone: the 2 for (10, 11) is taken, while the 1 and the 7 remain from
    // the call before.
    terrain.SetHeights(rect, damaged);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 10), 1);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 11), 2);
    EXPECT_FLOAT_EQ(terrain.HeightAt(11, 11), 7);
    for (const std::vector<Vec3>& poly : cell->polygons)
        for (const Vec3& p : poly)
            EXPECT_TRUE(std::isfinite(p.y));

    // A rectangle reaching beyond the grid is refused, not written past the arrays.
    terrain.SetHeights({64, 64, 66, 66}, deltas);
    EXPECT_FLOAT_EQ(terrain.HeightAt(64, 64), 0);
}
