// A part of a picture drawn smoothly scaled and blended into a bound part of another.
#include "platform/draw/DrawContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each channel within 2 of the expected one.
bool Near(uint32_t argb, int r, int g, int b)
{
    return std::abs(int(argb >> 16 & 255) - r) <= 2 && std::abs(int(argb >> 8 & 255) - g) <= 2 &&
           std::abs(int(argb & 255) - b) <= 2;
}

// Left half red, right half blue.
DrawBitmap RedBlue()
{
    DrawBitmap source(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            source.SetPixel(x, y, x < 10 ? 0xFFFF0000u : 0xFF0000FFu);
    return source;
}

} // namespace

TEST(BlendScaled, DrawsThePartScaledAtTheOpacityInsideTheBoundOnly)
{
    const DrawBitmap source = RedBlue();
    struct Case
    {
        Rect part;
        float opacity;
        int r, g, b; // at the destination's centre, over white
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, 1.0f, 255, 0, 0},
        {{10, 0, 20, 10}, 1.0f, 0, 0, 255},
        {{10, 0, 20, 10}, 0.25f, 191, 191, 255},
        {{0, 0, 10, 10}, 0.0f, 255, 255, 255},
    };
    for (const Case& c : cases) {
        DrawBitmap target(60, 60);
        target.Fill(Rgb(255, 255, 255));
        {
            DrawContext dc(target);
            // The destination reaches past the bound: only the bound part is drawn.
            EXPECT_TRUE(
                dc.BlendScaled({10, 10, 50, 50}, source, c.part, c.opacity, {0, 0, 40, 60}));
        }
        EXPECT_TRUE(Near(target.Pixel(25, 30), c.r, c.g, c.b)) << c.part.left << " " << c.opacity;
        // A part's own pixels only, up to its edges: the neighbouring half does not bleed in.
        EXPECT_TRUE(Near(target.Pixel(10, 30), c.r, c.g, c.b)) << c.part.left << " " << c.opacity;
        EXPECT_TRUE(Near(target.Pixel(39, 30), c.r, c.g, c.b)) << c.part.left << " " << c.opacity;
        EXPECT_EQ(target.Pixel(45, 30), 0xFFFFFFFFu);
        EXPECT_EQ(target.Pixel(5, 5), 0xFFFFFFFFu);
    }
}

TEST(BlendScaled, KeepsTheCallersClipAndRefusesWhatCannotBeDrawn)
{
    const DrawBitmap source = RedBlue();
    DrawBitmap target(40, 40);
    target.Fill(Rgb(255, 255, 255));
    {
        DrawContext dc(target);
        dc.SetClip({0, 0, 20, 40});
        EXPECT_TRUE(dc.BlendScaled({0, 0, 40, 40}, source, {0, 0, 10, 10}, 1.0f, {0, 0, 40, 20}));
        // The clip is the caller's again afterwards.
        dc.FillRect({0, 30, 40, 40}, Rgb(0, 255, 0));

        EXPECT_FALSE(dc.BlendScaled({0, 0, 40, 40}, source, {15, 0, 25, 10}, 1.0f, {0, 0, 40, 40}));
        EXPECT_FALSE(dc.BlendScaled({0, 0, 40, 40}, source, {0, 0, 0, 10}, 1.0f, {0, 0, 40, 40}));
        EXPECT_FALSE(dc.BlendScaled({0, 0, 0, 40}, source, {0, 0, 10, 10}, 1.0f, {0, 0, 40, 40}));
        EXPECT_FALSE(
            dc.BlendScaled({0, 0, 40, 40}, DrawBitmap(), {0, 0, 10, 10}, 1.0f, {0, 0, 40, 40}));
    }
    EXPECT_EQ(target.Pixel(10, 10), 0xFFFF0000u); // clip and bound
    EXPECT_EQ(target.Pixel(30, 10), 0xFFFFFFFFu); // outside the clip
    EXPECT_EQ(target.Pixel(10, 25), 0xFFFFFFFFu); // outside the bound
    EXPECT_EQ(target.Pixel(10, 35), 0xFF00FF00u);
    EXPECT_EQ(target.Pixel(30, 35), 0xFFFFFFFFu);
    DrawBitmap none;
    DrawContext nothing(none);
    EXPECT_FALSE(nothing.BlendScaled({0, 0, 4, 4}, source, {0, 0, 10, 10}, 1.0f, {0, 0, 4, 4}));
}
