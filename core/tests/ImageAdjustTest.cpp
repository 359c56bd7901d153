#include "core/ImageAdjust.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
uint32_t Rgba(int r, int g, int b, int a = 255) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
int Channel(uint32_t v, int c) { return int(v >> (c * 8) & 255); }
} // namespace

TEST(AdjustImageColors, NeutralValuesKeepEveryPixel)
{
    std::vector<uint32_t> px = {Rgba(1, 2, 3), Rgba(250, 128, 7, 9), Rgba(0, 0, 0, 0), Rgba(255, 255, 255)};
    const std::vector<uint32_t> before = px;
    AdjustImageColors(px.data(), px.data(), 2, 2, 2, 2, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(px, before);
}

// Saturation -100 leaves the luminance of the weights 0.3, 0.59, 0.11; a half turn of hue keeps
// grey grey; the alpha byte always stays.
TEST(AdjustImageColors, SaturationHueBrightnessTint)
{
    const uint32_t red = Rgba(200, 100, 50, 77);
    uint32_t out = 0;
    AdjustImageColors(&red, &out, 1, 1, 1, 1, 0, 0, -100, 0, 0, false);
    const int grey = int(200 * 0.3 + 100 * 0.59 + 50 * 0.11);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Channel(out, c), grey, 1);
    EXPECT_EQ(Channel(out, 3), 77);

    const uint32_t mid = Rgba(120, 120, 120);
    AdjustImageColors(&mid, &out, 1, 1, 1, 1, 0, 0, 0, 100, 0, false);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Channel(out, c), 120, 1);

    AdjustImageColors(&mid, &out, 1, 1, 1, 1, -20, 0, 0, 0, 0, false);
    EXPECT_EQ(Channel(out, 0), 120 - 18); // -17.85 added, truncated toward zero
    AdjustImageColors(&red, &out, 1, 1, 1, 1, 0, 0, 0, 0, Rgba(255, 0, 128), false);
    EXPECT_EQ(out, Rgba(200, 0, 25, 77));
    // Blue-first blocks: the tint's red acts on byte 2.
    AdjustImageColors(&red, &out, 1, 1, 1, 1, 0, 0, 0, 0, Rgba(255, 0, 0), true);
    EXPECT_EQ(out, Rgba(0, 0, 50, 77));
}

TEST(FilterImage3x3, SharpensInsideAndKeepsTheBorder)
{
    std::vector<uint32_t> px(5 * 4, Rgba(100, 100, 100, 5));
    px[2 * 5 + 2] = Rgba(160, 100, 100, 5);
    const std::vector<uint32_t> before = px;
    SharpenKernel()[4] = 25;
    FilterImage3x3(px.data(), 5, 4, 5, 0, 1.0f / 17);
    SharpenKernel()[4] = 11;
    EXPECT_EQ(px[0], before[0]);
    EXPECT_EQ(px[2 * 5 + 0], before[2 * 5 + 0]);
    EXPECT_EQ(Channel(px[2 * 5 + 2], 0), (160 * 25 - 2 * 4 * 100) / 17); // corners weigh 0
    EXPECT_EQ(Channel(px[2 * 5 + 1], 0), (100 * 25 - 2 * (3 * 100 + 160)) / 17);
    EXPECT_EQ(Channel(px[1 * 5 + 1], 1), 100);            // flat areas stay flat
    EXPECT_EQ(Channel(px[2 * 5 + 2], 3), 5);
}
