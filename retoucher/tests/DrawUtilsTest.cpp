/*
 * Checks the editor's drawing helpers without a window. The first tests are plain arithmetic on
 * points: snapping a drag, finding a handle, wrapping the cursor. The others draw between tiny
 * bitmaps through a DrawContext, or change a pixel array in place, and then read single pixels
 * back.
 */
#include "retoucher/DrawUtils.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"

#include <gtest/gtest.h>

namespace retoucher {
namespace {

TEST(DrawUtils, ConstrainDragSnapsToAxesAndDiagonals)
{
    struct Case
    {
        Point p, expected;
    };
    const Point anchor{0, 0};
    // A drag near a diagonal takes the longer side for both and keeps the signs, so (-20, -30)
    // gives (-30, -30). At (50, 20) the short side is 0.4 of the long one and drops to 0; at (30,
    // 20) it is 0.67 and grows.
    const Case cases[] = {{{30, 20}, {30, 30}}, {{50, 20}, {50, 0}}, {{-50, 20}, {-50, 0}},
                          {{10, -40}, {0, -40}}, {{-20, -30}, {-30, -30}}, {{7, 0}, {7, 0}}};
    for (const Case& c : cases) {
        Point p = c.p;
        ConstrainDrag(anchor, p);
        EXPECT_EQ(p.x, c.expected.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.y, c.expected.y) << c.p.x << "," << c.p.y;
    }
    // The rule works on the offset from the anchor: (30, 20) becomes (30, 30), so y is 100 + 30.
    Point moved{130, 120};
    ConstrainDrag({100, 100}, moved);
    EXPECT_EQ(moved.y, 130);
}

TEST(DrawUtils, HandlesAndTheirHitTest)
{
    const Rect r{0, 0, 10, 20};
    Point points[8];
    GetHandlePoints(r, points);
    EXPECT_EQ(points[1].x, 5);
    EXPECT_EQ(points[3].y, 10);
    HandleEdges edges;
    // (11, 21) lies about 1.4 from the corner (10, 20), and a corner handle moves two edges at
    // once.
    EXPECT_TRUE(HitTestHandles(r, {11, 21}, 3, edges));
    EXPECT_EQ(edges.right, 1);
    EXPECT_EQ(edges.bottom, 1);
    EXPECT_EQ(edges.left, 0);
    // Odd starting values show that a miss leaves the caller's edges as they were.
    HandleEdges untouched{9, 9, 9, 9};
    EXPECT_FALSE(HitTestHandles(r, {13, 20}, 3, untouched)); // exactly at the radius
    EXPECT_EQ(untouched.left, 9);
    // Between handle 0 (0, 0) and handle 1 (5, 0): the earlier wins a tie.
    EXPECT_TRUE(HitTestHandles({0, 0, 10, 10}, {2, 0}, 10, edges));
    EXPECT_EQ(edges.left, 1);
}

TEST(DrawUtils, CursorWrapOffDoesNothing)
{
    Point p{-50, 5000};
    // With both switches off a null window is accepted.
    const Point jump = KeepCursorInWindow(nullptr, p, false, false);
    EXPECT_EQ(jump.x, 0);
    EXPECT_EQ(jump.y, 0);
    EXPECT_EQ(p.x, -50);
}

TEST(DrawUtils, ScaledDrawingOfTheSameSizeCopiesPixels)
{
    DrawBitmap source(3, 3), target(3, 3);
    // Red grows with x and blue with y, so a shifted, mirrored or turned copy would not match.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixel(x, y, 0xFF000000u | uint32_t(x * 80) << 16 | uint32_t(y * 80));
    DrawContext dc(target);
    DrawBitmapScaled(dc, source, 3, 3, {0, 0, 3, 3}, nullptr, true);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target.Pixel(x, y), source.Pixel(x, y));
}

TEST(DrawUtils, TransparentColourLeavesTheTarget)
{
    DrawBitmap source(2, 1), target(2, 1);
    source.SetPixel(0, 0, 0xFFFF00FF);
    source.SetPixel(1, 0, 0xFF102030);
    target.Fill(Rgb(1, 2, 3));
    const uint32_t before = target.Pixel(0, 0);
    {
        DrawContext dc(target);
        DrawTransparentBitmap(dc, source, 0, 0, {0, 0, 2, 1}, 0xFF00FF);
    }
    EXPECT_EQ(target.Pixel(0, 0), before);
    EXPECT_EQ(target.Pixel(1, 0) & 0xFFFFFF, 0x102030u);
}

TEST(DrawUtils, AdjustImageColorsGreysAndKeepsTheFourthByte)
{
    // Source and result are the same array here. Blue weighs 0.11, so 255 gives 28, with 1 allowed
    // for rounding.
    uint32_t pixels[1] = {0x7F0000FF}; // blue-first: pure blue
    AdjustImageColors(pixels, pixels, 1, 1, 1, 1, 0, 0, -100, 0);
    const uint32_t grey = uint32_t(0.11f * 255);
    EXPECT_NEAR(double(pixels[0] & 255), grey, 1);
    EXPECT_EQ(pixels[0] >> 24, 0x7Fu);
}

} // namespace
} // namespace retoucher
