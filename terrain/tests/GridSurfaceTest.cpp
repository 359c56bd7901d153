/*
 * A lattice of heights is resized, saved, loaded, mirrored, rasterized into a grid and picked with
 * a ray. Points lie row by row, so (u, v) sits at v * NumU + u. The outer ring is border: it
 * stores heights but takes no part in common heights, the raster or picking. Resizing and loading
 * clamp the counts to 5 to 17 per side, and a separate memory with a fixed stride of 17 keeps
 * heights by (u, v).
 */
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"
#include "document/PersistStream.h"
#include "terrain/GridSurface.h"
#include "terrain/VertexRect.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A surface of the given counts with height h at (u, v) for every inner point.
void FillInner(GridSurface& s, float (*height)(int u, int v))
{
    // Writes NumU * NumV entries, border included, so Init has to size the heights first.
    for (int v = 0; v < s.NumV; ++v)
        for (int u = 0; u < s.NumU; ++u)
            s.heights[v * s.NumU + u] = height(u, v);
}

}  // namespace

TEST(GridSurface, StateRecordCarriesCountsHeightsAndFlags)
{
    GridSurface s;
    s.Init(5, 5);
    s.heights[6] = 24.0f;
    s.selected[12] = 1;
    std::vector<std::vector<uint8_t>> list;
    s.SaveState(list);
    ASSERT_EQ(list.size(), 1u);
    // Two 32-bit counts, 25 heights of 4 bytes and 25 flags of 1 byte: 8 + 100 + 25 = 133.
    EXPECT_EQ(list[0].size(), 133u);

    GridSurface other;
    other.Init(9, 9);
    other.Resize(17, 17, &list);  // the counts come from the record
    EXPECT_EQ(other.NumU, 5);
    EXPECT_EQ(other.NumV, 5);
    EXPECT_EQ(other.heights[6], 24.0f);
    EXPECT_EQ(other.selected[12], 1);

    // A record shorter than its counts ask for, or with counts no lattice has, is ignored.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{132}}) {
        // The cuts leave no counts, one count, and a record one byte short. NumU stays 7 each
        // time, so the 5, 5 arguments are dropped along with the record.
        std::vector<std::vector<uint8_t>> shortList{std::vector<uint8_t>(list[0].begin(), list[0].begin() + cut)};
        GridSurface g;
        g.Init(7, 7);
        g.Resize(5, 5, &shortList);
        EXPECT_EQ(g.NumU, 7) << cut;
    }
    std::vector<std::vector<uint8_t>> huge{list[0]};
    // The product is 10,000,000,000, more than 32 bits hold, so a size worked out in int would
    // overflow.
    const int32_t counts[2] = {100000, 100000};
    std::memcpy(huge[0].data(), counts, 8);
    GridSurface g;
    g.Resize(5, 5, &huge);
    EXPECT_EQ(g.NumPoints, 25);
}

TEST(GridSurface, ShrinkingAndGrowingBringsBackOuterHeights)
{
    GridSurface s;
    s.Init(9, 9);
    FillInner(s, [](int u, int v) { return static_cast<float>(u * 10 + v); });
    const std::vector<float> before = s.heights;
    s.Resize(5, 5, nullptr);
    EXPECT_EQ(s.NumPoints, 25);
    // A height follows its (u, v), not its index: 2 * 10 + 1 = 21 was at index 11 in the 9-wide
    // lattice and is now at 7.
    EXPECT_EQ(s.heights[1 * 5 + 2], 21.0f);  // (u 2, v 1)
    s.Resize(9, 9, nullptr);
    EXPECT_EQ(s.heights, before);

    s.Resize(3, 40, nullptr);  // clamped
    EXPECT_EQ(s.NumU, 5);
    EXPECT_EQ(s.NumV, 17);
}

TEST(GridSurface, CommonHeightOfCountedPoints)
{
    GridSurface s;
    s.Init(5, 5);
    EXPECT_EQ(s.GetCommonHeight(false), 0.0f);
    EXPECT_EQ(s.GetCommonHeight(true), GridSurface::kNoCommonHeight);  // nothing selected
    s.heights[0] = 500.0f;  // border points never count
    EXPECT_EQ(s.GetCommonHeight(false), 0.0f);
    s.selected[6] = s.selected[7] = 1;
    // Point 6 is still 0, so the two selected heights differ.
    s.heights[7] = 0.5f;
    EXPECT_EQ(s.GetCommonHeight(true), GridSurface::kMixedHeights);
    s.heights[6] = 0.5f;
    EXPECT_EQ(s.GetCommonHeight(true), 0.5f);
}

TEST(GridSurface, SwapRowsMirrorsHeightsNotFlags)
{
    GridSurface s;
    s.Init(5, 6);
    s.heights[1 * 5 + 2] = 7.0f;
    s.selected[1 * 5 + 2] = 1;
    s.SwapRows();
    // Of six rows, row 1 lands in row 6 - 1 - 1 = 4.
    EXPECT_EQ(s.heights[4 * 5 + 2], 7.0f);
    EXPECT_EQ(s.heights[1 * 5 + 2], 0.0f);
    EXPECT_EQ(s.selected[1 * 5 + 2], 1);
}

TEST(GridSurface, DesignFileKeys)
{
    GridSurface s;
    s.Init(6, 5);
    s.heights[7] = 12.5f;
    PersistStream out;
    s.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"P7=12.500000"), std::wstring::npos);
    {
        PersistStream in(text);
        GridSurface t;
        t.Load(in);
        EXPECT_EQ(t.NumU, 6);
        EXPECT_EQ(t.heights[7], 12.5f);
        // Index 7 in a 6-wide lattice is (1, 1), which the memory keeps at 1 * 17 + 1 = 18.
        EXPECT_EQ(t.heightMemory[1 * 17 + 1], 12.5f);  // stored into the memory
    }
    struct Case {
        const wchar_t* text;
        int numU, numV;
        int index;
        float height;
    };
    // NumPoints must be present for heights to be read, but it doesn't size the lattice: with
    // 2000000000 the counts stay 5 x 5. Heights above 3600 are cut to 3600.
    const Case cases[] = {
        {L"NumU=20\nNumV=2\nNumPoints=85\nP6=3\n", 17, 5, 6, 3.0f},    // counts clamped
        {L"NumU=5\nNumV=5\nNumPoints=25\nP6=4\n", 5, 5, 6, 4.0f},
        {L"NumU=5\nNumV=5\nNumPoints=25\nP6=4\n", 5, 5, 7, 0.0f},      // missing key
        {L"NumU=5\nNumV=5\nP6=4\n", 5, 5, 6, 0.0f},                    // no NumPoints: all 0
        {L"NumU=5\nNumV=5\nNumPoints=25\nP6=nan\n", 5, 5, 6, 0.0f},    // not a number
        {L"NumU=5\nNumV=5\nNumPoints=25\nP6=99999\n", 5, 5, 6, 3600.0f},
        {L"NumU=5\nNumV=5\nNumPoints=2000000000\nP6=4\n", 5, 5, 6, 4.0f},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        GridSurface t;
        t.Load(in);
        EXPECT_EQ(t.NumU, c.numU) << c.text;
        EXPECT_EQ(t.NumV, c.numV) << c.text;
        EXPECT_EQ(t.heights[c.index], c.height) << c.text;
    }
}

class GridSurfaceRaster : public TerrainFixture
{
protected:
    // A 240 x 240 grid centred at (240, 240) on a 480-inch lot.
    std::vector<float> Raster(GridSurface& s, bool smooth, VertexRect& rect)
    {
        MakeLot(480, 480);
        Mat4 placement = kIdentityMatrix;
        Mat4Translate(placement, 240, 0, 240);
        s.Build(placement, 240, 240, false);
        // The grid spans 240 - 120 = 120 to 240 + 120 = 360 inches on both axes. The casts drop
        // fractions, and the + 1 moves the far bound past the edge's cell index.
        rect = {static_cast<int>(120 / Terrain::CellWidth), static_cast<int>(120 / Terrain::CellDepth),
                static_cast<int>(360 / Terrain::CellWidth) + 1, static_cast<int>(360 / Terrain::CellDepth) + 1};
        std::vector<float> grid(static_cast<size_t>(rect.Width()) * rect.Height(), 0.0f);
        s.Rasterize(grid.data(), rect.Width(), rect.Height(), rect, smooth);
        return grid;
    }
};

TEST_F(GridSurfaceRaster, FlatSurfaceAddsNothingAndARaisedPointMakesABump)
{
    GridSurface s;
    s.Init(5, 5);
    for (float& h : s.heights)
        h = 0.0f;
    s.heights[0] = 50.0f;  // a border point's own height is never used
    VertexRect rect;
    std::vector<float> grid = Raster(s, false, rect);
    for (float v : grid)
        ASSERT_EQ(v, 0.0f);

    s.heights[2 * 5 + 2] = 48.0f;  // the centre point
    grid = Raster(s, false, rect);
    const int w = rect.Width(), h = rect.Height();
    float peak = 0.0f;
    int peakAt = 0;
    for (int i = 0; i < w * h; ++i)
        if (grid[i] > peak) {
            peak = grid[i];
            peakAt = i;
        }
    // The peak may stay below 48, as a cell need not lie exactly on the centre point.
    EXPECT_GT(peak, 40.0f);
    EXPECT_LE(peak, 48.0f);
    EXPECT_NEAR(peakAt % w, w / 2, 2);
    EXPECT_NEAR(peakAt / w, h / 2, 2);
    for (int c = 0; c < w; ++c) {
        EXPECT_NEAR(grid[c], 0.0f, 1e-3f);
        EXPECT_NEAR(grid[(h - 1) * w + c], 0.0f, 1e-3f);
    }

    const std::vector<float> smooth = Raster(s, true, rect);
    float smoothPeak = 0.0f, sharpSum = 0.0f, smoothSum = 0.0f;
    int sharpWide = 0, smoothWide = 0;
    for (int i = 0; i < w * h; ++i) {
        smoothPeak = std::max(smoothPeak, smooth[i]);
        sharpSum += grid[i];
        smoothSum += smooth[i];
        sharpWide += grid[i] > 0.01f;
        smoothWide += smooth[i] > 0.01f;
    }
    // Smoothing spreads the bump: a lower top, at least as many raised cells, and a total within 5
    // percent of the sharp one.
    EXPECT_LT(smoothPeak, peak);
    EXPECT_GE(smoothWide, sharpWide);
    EXPECT_NEAR(smoothSum, sharpSum, sharpSum * 0.05f);
}

TEST_F(GridSurfaceRaster, DraggedHeightsReuseTheStoredGround)
{
    GridSurface s;
    s.Init(5, 5);
    VertexRect rect;
    // This Build, with false as its last argument, stores the ground samples that the later one,
    // with true, reuses. The order matters.
    Raster(s, false, rect);
    const size_t samples = s.drapedRows[2].size();
    s.heights[2 * 5 + 2] = 30.0f;
    Mat4 placement = kIdentityMatrix;
    Mat4Translate(placement, 240, 0, 240);
    s.Build(placement, 240, 240, true);
    ASSERT_EQ(s.drapedRows[2].size(), samples);
    EXPECT_EQ(s.points[12].y, 30.0f);
    float top = 0.0f;
    for (const Vec3& p : s.drapedRows[2])
        top = std::max(top, p.y);
    // Row 2 runs through point 12 (2 * 5 + 2), so its highest sample reaches the dragged height.
    EXPECT_NEAR(top, 30.0f, 1e-3f);
}

TEST(GridSurface, PicksTheInnerPointNearestTheRayWithinSeventeenAndAHalfPixels)
{
    RenderContext view = OnePixelPlanView();
    // The view state is global and will point at the local view, so the reset at the end has to
    // run before that view is gone. A failing EXPECT lets the test go on to it; a failing ASSERT
    // would return early.
    ShapeViewState::Current() = ShapeViewState();
    ShapeViewState::Current().view = &view;
    GridSurface s;
    Mat4Scale(s.matrix, 100, 1, 100); // inner points at -100, 0 and 100
    s.points[12].y = 30;              // the middle point stands 30 above its neighbours
    auto pick = [&](float x, float z) {
        PickQuery q{};
        PickQuery::Init(q, {x, 1000, z}, {x, -1000, z}, 0);
        s.PickPoint(q, nullptr);
        return q;
    };
    // For (-95, 100) the nearest point is (-100, 100), u 1 and v 3, and 3 * 5 + 1 = 16.
    struct Case
    {
        float x, z;
        int item; // -1: no hit
    } cases[] = {
        {10, 0, 12}, {0, 17, 12}, {0, 18, -1}, {-95, 100, 16}, {200, 200, -1}, {-200, 0, -1}, // border points never
    };
    for (const Case& c : cases) {
        const PickQuery q = pick(c.x, c.z);
        EXPECT_EQ(q.Hit ? q.HitItem : -1, c.item) << c.x << ", " << c.z;
    }
    const PickQuery hit = pick(10, 0);
    EXPECT_FLOAT_EQ(hit.HitPoint.y, 30.0f);
    EXPECT_FLOAT_EQ(hit.HitNormal.y, 1.0f);
    // The ray starts at y 1000 and the point stands at 30: 1000 - 30 = 970.
    EXPECT_FLOAT_EQ(hit.HitDist, 970.0f);
    ShapeViewState::Current() = ShapeViewState();
}
