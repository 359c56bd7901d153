/*
 * Tests the terrain's grid without a device: how lot size and resolution become cells, tiles and
 * vertices, and how rectangles, heights and bounds are looked up on it. Tests set the resolution
 * in the settings before SetLotSize, which lays out the grid from it and flattens the ground.
 * Bounds are refreshed by an explicit UpdateBounds after heights change. The last tests cover the
 * step before that, from print scale and drawing size to the lot's size and printable area.
 */
#include "core/tests/TempFolder.h"
#include "settings/Settings.h"
#include "terrain/ContourSurface.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Each case sets the resolution itself in settings of its own.
class TerrainGrid : public ::testing::Test
{
protected:
    // The settings object exists before a test calls SetLotSize, and its resolution stays at the
    // default unless the test changes it.
    void SetUp() override
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
};

}  // namespace

TEST_F(TerrainGrid, CellCountsFollowTheResolution)
{
    struct Case
    {
        int res;
        float width, length;
        int cellsX, cellsZ;
    };
    // The count is the side divided by the nominal cell, cut to a whole number, plus 32, rounded
    // down to a multiple of 64 and at least 64. For the 36000 side with 4-inch cells that is 9000
    // + 32 = 9032, so 9024.
    const Case cases[] = {
        {4, 120, 120, 64, 64},        // 30 cells rounds up to the minimum
        {3, 1000, 1000, 192, 192},    // 166 + 32 = 198 -> 192
        {2, 1000, 1000, 128, 128},    // 125 + 32 = 157 -> 128
        {7, 1000, 1000, 192, 192},    // unknown index behaves like Medium
        {4, 36000, 120, 9024, 64},    // the largest lot side at High
        {1, 3000, 1500, 256, 128},    // Flat: 12-inch cells
    };
    for (const Case& c : cases) {
        settings->TerrainResIndex = c.res;
        terrain.SetLotSize(c.width, c.length);
        EXPECT_EQ(terrain.CellsX(), c.cellsX) << c.res << " " << c.width;
        EXPECT_EQ(terrain.CellsZ(), c.cellsZ) << c.res << " " << c.length;
        // The real cell is the side divided by the rounded count, so it differs from the nominal
        // one: 1000 / 192 is 5.2083, not 6. These sizes are static members and reflect the latest
        // SetLotSize.
        EXPECT_FLOAT_EQ(Terrain::CellWidth, c.width / c.cellsX);
        EXPECT_FLOAT_EQ(Terrain::TileDepth, 64 * c.length / c.cellsZ);
        EXPECT_EQ(terrain.TileCountX(), c.cellsX / 64);
        // A row of n cells has n + 1 vertices.
        EXPECT_EQ(terrain.VertexCount(), (c.cellsX + 1) * (c.cellsZ + 1));
    }
}

TEST_F(TerrainGrid, SmallHighLotHasOneTileOfFineCells)
{
    settings->TerrainResIndex = 4;
    terrain.SetLotSize(120, 120);
    EXPECT_EQ(terrain.TileCountX(), 1);
    EXPECT_EQ(terrain.TileCountZ(), 1);
    // The minimum of 64 cells is stretched over just 120 inches, which makes the cells finer than
    // the nominal size.
    EXPECT_FLOAT_EQ(Terrain::CellWidth, 1.875f);
    EXPECT_FLOAT_EQ(terrain.GetExtent().x, 120.0f);
    EXPECT_FLOAT_EQ(terrain.GetExtent().y, 7200.0f);
}

TEST_F(TerrainGrid, AutoResolutionSwitchesAtExactAreas)
{
    // 0.9 * w * l reaching 3.6e7 gives 8-inch cells, 1.44e8 gives 12-inch cells.
    struct Case
    {
        float width, length, cell;
    };
    // The first two pairs lie just below and just on the first limit: 0.9 * 6000 * 6666 is
    // 35,996,400. The last two do the same for the second limit, in the other order.
    const Case cases[] = {{6000, 6666, 6}, {6000, 6666.6670f, 8}, {12000, 13333.3340f, 12}, {12000, 13333, 8}};
    for (const Case& c : cases) {
        terrain.SetLotSize(c.width, c.length);
        // Repeats the rounding rule for the expected cell. The counts tell the sizes apart: a
        // 6000-inch side gives 1024 cells at 6 inches but 768 at 8.
        const int expected = std::max((static_cast<int>(c.width / c.cell) + 32) / 64 * 64, 64);
        EXPECT_EQ(terrain.CellsX(), expected) << c.width << " x " << c.length;
    }
}

TEST_F(TerrainGrid, EveryLotSizeRevisesAndFlattensTheGrid)
{
    terrain.SetLotSize(1000, 1000);
    const int before = terrain.GetRevision();
    // A raised vertex and a split cell are left behind on purpose, so the next SetLotSize has
    // something to wipe.
    terrain.HeightAt(5, 5) = 40;
    terrain.SplitCell(5, 5);
    terrain.SetLotSize(1000, 1000);  // the same grid: refilled in its storage
    // The revision moves on even though the grid's dimensions are the same, so holders of old data
    // can notice the refill.
    EXPECT_EQ(terrain.GetRevision(), before + 1);
    EXPECT_EQ(terrain.HeightAt(5, 5), 0.0f);
    EXPECT_EQ(terrain.GetCellPolygons(5, 5), nullptr);
    // Bounds are not read straight from the heights; they need this call to be current.
    terrain.UpdateBounds();
    EXPECT_EQ(terrain.GetBounds3D().maxY, 0.0f);
    EXPECT_EQ(terrain.Normals()[0], 0xFF00u);
    ASSERT_NE(terrain.GetContourSurface(), nullptr);
    EXPECT_TRUE(terrain.GetContourSurface()->dirty);
    // The contours are marked stale over the whole grid, not just around the vertex that was
    // raised.
    EXPECT_EQ(terrain.GetContourSurface()->rect, terrain.GetGridRect());
}

TEST_F(TerrainGrid, CellRectClampsAndEmpties)
{
    settings->TerrainResIndex = 3;
    terrain.SetLotSize(1000, 1000);  // 192 cells of 5.2083 inches
    // Left of the lot in x, so the lower and upper ends coincide and the rectangle is empty. The z
    // start still follows the input: 10 / 5.2083 is 1.92, hence row 1.
    EXPECT_EQ(terrain.GetCellRect({-300, 10, -100, 20}), (VertexRect{0, 1, 0, 1}));
    // Upper ends are exclusive. A single point at 502 / 5.2083 = 96.4 still yields one vertex, 96
    // up to 97.
    EXPECT_EQ(terrain.GetCellRect({502, 502, 502, 502}), (VertexRect{96, 96, 97, 97}));
    // 192 cells have 193 vertices, which is the exclusive end after clamping.
    EXPECT_EQ(terrain.GetCellRect({-10, -10, 5000, 5000}), (VertexRect{0, 0, 193, 193}));
}

TEST_F(TerrainGrid, GridHeightIsZeroOnTheOuterRing)
{
    settings->TerrainResIndex = 3;
    terrain.SetLotSize(1000, 1000);
    // The first and last columns are raised so that the zeros read there come from the rule for
    // the outer ring and not from flat ground.
    terrain.HeightAt(0, 50) = 9;
    terrain.HeightAt(192, 50) = 9;
    terrain.HeightAt(10, 20) = 7;
    EXPECT_EQ(terrain.GetGridHeightAt({0, 0, 50 * Terrain::CellDepth}), 0.0f);
    EXPECT_EQ(terrain.GetGridHeightAt({1000, 0, 50 * Terrain::CellDepth}), 0.0f);
    // Rounded to the nearest vertex.
    EXPECT_EQ(terrain.GetGridHeightAt({10.6f * Terrain::CellWidth, 0, 19.6f * Terrain::CellDepth}), 0.0f);
    // 10.4 rounds to column 10 and 19.6 to row 20, the raised vertex. With 10.6 the column becomes
    // 11, which is flat.
    EXPECT_EQ(terrain.GetGridHeightAt({10.4f * Terrain::CellWidth, 0, 19.6f * Terrain::CellDepth}), 7.0f);
}

TEST_F(TerrainGrid, BoundsFollowHeightsPerTile)
{
    settings->TerrainResIndex = 2;
    terrain.SetLotSize(2048, 1024);  // 8-inch cells: 256 x 128, 4 x 2 tiles
    ASSERT_EQ(terrain.TileCountX(), 4);
    terrain.HeightAt(64, 10) = 30;  // on the border of tiles 0 and 1
    // Column 200 / 64 is tile 3 and row 100 / 64 is tile 1, both cut to whole numbers.
    terrain.HeightAt(200, 100) = -12;
    terrain.UpdateBounds();
    EXPECT_EQ(terrain.GetBounds3D().maxY, 30.0f);
    EXPECT_EQ(terrain.GetBounds3D().minY, -12.0f);
    EXPECT_EQ(terrain.GetTile(0, 0)->bounds.maxY, 30.0f);
    // Tiles share their border vertices, so a height in column 64 has to count for both
    // neighbours, while tile 2 stays at 0.
    EXPECT_EQ(terrain.GetTile(1, 0)->bounds.maxY, 30.0f);
    EXPECT_EQ(terrain.GetTile(2, 0)->bounds.maxY, 0.0f);
    EXPECT_EQ(terrain.GetTile(3, 1)->bounds.minY, -12.0f);
    EXPECT_FLOAT_EQ(terrain.GetTile(3, 1)->bounds.maxX, 2048.0f);
    // A tile index past the end gives null, not a neighbouring tile.
    EXPECT_EQ(terrain.GetTile(4, 0), nullptr);

    // A split cell counts by its polygons, and its own vertex height not at all.
    terrain.HeightAt(64, 10) = 0;
    terrain.HeightAt(200, 100) = 0;
    terrain.SplitCell(20, 20);
    terrain.GetCellPolygons(20, 20)->polygons[0][0].y = -40;
    // Set after the split, so the polygons do not take it up. The bounds must then show the -40
    // from the polygon, while this 100 must not appear in the maximum.
    terrain.HeightAt(20, 20) = 100;
    terrain.UpdateBounds();
    EXPECT_EQ(terrain.GetBounds3D().minY, -40.0f);
    EXPECT_EQ(terrain.GetBounds3D().maxY, 0.0f);
}

TEST(LotSize, FollowsPrintScaleAndDrawingSizeClamped)
{
    struct Case
    {
        float world, paper, w, h, width, length;
    };
    // Width and length are world / paper times the drawing size, held to 120..36000. The fallback
    // has to come first: a size of -5 would otherwise give -600 and be clamped to 120 instead of
    // becoming 3000. In the last row just the scale is replaced, so the height of 10 still gives
    // 1200.
    const Case cases[] = {
        {120, 1, 25, 20, 3000, 2400},
        {10, 1, 5, 5000, 120, 36000},  // 50 -> 120, 50000 -> 36000
        // A damaged scale or drawing size falls back to the default before clamping.
        {120, 0, 25, 25, 3000, 3000},
        {NAN, 1, 25, 25, 3000, 3000},
        {120, 1, -5, INFINITY, 3000, 3000},
        {-120, 1, 25, 10, 3000, 1200},
    };
    for (const Case& c : cases) {
        SettingsValues s;
        s.PrintScaleWorld = c.world;
        s.PrintScalePaper = c.paper;
        s.DrawingSize[0] = c.w;
        s.DrawingSize[1] = c.h;
        float width, length;
        // Fills both outputs, which are left unset until here.
        ComputeLotSize(s, width, length);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(length, c.length);
    }
}

TEST_F(TerrainGrid, PrintableAreaFollowsThePageWithDefaultMargins)
{
    settings->PrintScaleWorld = 120;
    settings->PrintScalePaper = 1;
    settings->DrawingSize[0] = 25;
    settings->DrawingSize[1] = 20;
    terrain.SetLotSize(3000, 2400);
    // A reference into the terrain, so it shows the area as it stands when read.
    const Rect2& area = terrain.GetPrintableArea();
    EXPECT_FLOAT_EQ(area.minX, 24);  // 0.2 inch at 120 inches per inch
    EXPECT_FLOAT_EQ(area.maxY, 2400 - 24);
    // A damaged scale falls back to the default, as the lot size does.
    settings->PrintScalePaper = 0;
    // The lot is laid out again so that the changed scale takes effect. A paper scale of 0 cannot
    // be divided by; with the default of 120 the margin is 24 as before.
    terrain.SetLotSize(3000, 2400);
    EXPECT_FLOAT_EQ(terrain.GetPrintableArea().maxX, 3000 - 24);
}
