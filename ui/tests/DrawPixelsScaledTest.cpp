// A pixel block drawn scaled into a rectangle: each pixel covers its share of the rectangle, and
// nothing outside the rectangle changes.
#include "ui/DrawPixelsScaled.h"

#include "platform/draw/DrawBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

DrawBitmap Filled(int width, int height, uint32_t colour)
{
    DrawBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, colour);
    return bitmap;
}

} // namespace

TEST(DrawPixelsScaled, EachPixelFillsItsShareOfTheRectangle)
{
    // 2 x 2: red, green over blue, white.
    const uint32_t block[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    DrawBitmap target = Filled(10, 10, 0xFF000000u);
    {
        DrawContext dc(target);
        DrawPixelsScaled(dc, block, 2, 2, {1, 1, 9, 9});
    }
    struct Probe
    {
        int x, y;
        uint32_t rgb;
    };
    const Probe probes[] = {{2, 2, 0xFF0000u}, {7, 2, 0x00FF00u}, {2, 7, 0x0000FFu}, {7, 7, 0xFFFFFFu},
                            {0, 0, 0x000000u}, {9, 9, 0x000000u}, {0, 5, 0x000000u}, {5, 9, 0x000000u}};
    for (const Probe& p : probes)
        EXPECT_EQ(target.Pixel(p.x, p.y) & 0xFFFFFFu, p.rgb) << p.x << "," << p.y;
    // An empty block draws nothing.
    DrawBitmap untouched = Filled(4, 4, 0xFF123456u);
    {
        DrawContext dc(untouched);
        DrawPixelsScaled(dc, nullptr, 2, 2, {0, 0, 4, 4});
        DrawPixelsScaled(dc, block, 0, 2, {0, 0, 4, 4});
    }
    EXPECT_EQ(untouched.Pixel(1, 1), 0xFF123456u);
}
