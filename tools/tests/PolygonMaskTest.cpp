/*
 * Checks a grid of cell values through small masks: smoothing it in passes, filling a polygon with
 * or without an outline pen, and searching a rectangle for a value. The tests set single cells
 * directly by row-by-row index, so smoothing and searching are checked without drawing anything
 * first.
 */
#include "tools/PolygonMask.h"

#include <gtest/gtest.h>

TEST(PolygonMask, BlurTruncatesAndKeepsTheRing)
{
    PolygonMask mask(3, 3);
    mask.cells[4] = 255;
    mask.Blur(1);
    EXPECT_EQ(mask.At(1, 1), 63);  // 4 x 255 / 16, truncated
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        EXPECT_EQ(mask.cells[size_t(i)], 0) << i;

    PolygonMask ring(5, 5);
    std::fill(ring.cells.begin(), ring.cells.end(), 200);
    // The odd corner would rise above 0 if a pass wrote to the outermost cells.
    ring.cells[0] = 0;
    ring.Blur(3);
    EXPECT_EQ(ring.At(0, 0), 0);
    EXPECT_EQ(ring.At(4, 4), 200);

    // Fewer than three rows or columns: nothing changes; zero passes neither.
    for (auto [w, h] : {std::pair{2, 5}, std::pair{5, 2}, std::pair{1, 1}}) {
        PolygonMask thin(w, h);
        thin.cells[0] = 255;
        thin.Blur(4);
        EXPECT_EQ(thin.cells[0], 255) << w << "x" << h;
    }
    // The single pass above left 63 here, so the centre is set again.
    mask.cells[4] = 255;
    mask.Blur(0);
    EXPECT_EQ(mask.At(1, 1), 255);
}

TEST(PolygonMask, SquareFillsInsideWithAPartialRim)
{
    PolygonMask mask(16, 16);
    mask.FillPolygon({{4, 4}, {12, 4}, {12, 12}, {4, 12}}, 0.0f);
    EXPECT_EQ(mask.At(8, 8), 255);
    EXPECT_EQ(mask.At(5, 5), 255);
    EXPECT_EQ(mask.At(0, 0), 0);
    EXPECT_EQ(mask.At(15, 8), 0);
    EXPECT_EQ(mask.At(2, 8), 0);
    const int rim = mask.At(4, 8);
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
    // Points are truncated to whole cells; the winding rule fills a reversed outline the same.
    PolygonMask back(16, 16);
    // Truncation gives (4,12), (12,12), (12,4), (4,4): the same square, walked the other way
    // round.
    back.FillPolygon({{4.9f, 12.7f}, {12.2f, 12.1f}, {12.6f, 4.3f}, {4.1f, 4.8f}}, 0.0f);
    for (size_t i = 0; i < mask.cells.size(); ++i)
        ASSERT_NEAR(back.cells[i], mask.cells[i], 2) << i;
    // Cells the drawing does not reach keep what they held.
    PolygonMask kept(16, 16);
    kept.cells[0] = 77;
    kept.FillPolygon({{4, 4}, {12, 4}, {12, 12}, {4, 12}}, 0.0f);
    EXPECT_EQ(kept.At(0, 0), 77);
    // An outline pen reaches further out.
    PolygonMask pen(16, 16);
    pen.FillPolygon({{4, 4}, {12, 4}, {12, 12}, {4, 12}}, 3.0f);
    EXPECT_GT(pen.At(3, 8), 0);
}

TEST(PolygonMask, ContainsValueSearchesTheClippedRectangle)
{
    PolygonMask mask(8, 8);
    mask.cells[size_t(3 * 8 + 5)] = 9;
    EXPECT_TRUE(mask.ContainsValue(9, 0, 0, 8, 8));
    EXPECT_TRUE(mask.ContainsValue(9, 5, 3, 6, 4));
    // Right and bottom bounds are exclusive: 5 stops at column 4, just short of the 9 in column 5,
    // row 3.
    EXPECT_FALSE(mask.ContainsValue(9, 0, 0, 5, 8));
    EXPECT_FALSE(mask.ContainsValue(9, 6, 0, 8, 8));
    EXPECT_TRUE(mask.ContainsValue(9, -100, -100, 100, 100));
    // Untouched cells hold 0, so only an empty area gives false: 20 to 30 clips to nothing, and 4
    // to 4 spans no columns.
    EXPECT_FALSE(mask.ContainsValue(0, 20, 20, 30, 30));
    EXPECT_FALSE(mask.ContainsValue(0, 4, 4, 4, 8));
    EXPECT_TRUE(mask.ContainsValue(0, 0, 0, 1, 1));
}
