#include "core/ImageAdjust.h"

#include <gtest/gtest.h>

#include <utility>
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

// Values of the water surfaces' colour smoothing: a lone bright pixel keeps a quarter of itself
// (4 / 16), a zero byte in the centre never fills in, and nothing without an interior moves.
TEST(SmoothPixels, WeightsAndUntouchedCases)
{
    struct Case
    {
        int width, height, passes;
        uint32_t centre;
        uint32_t expected;
    };
    const Case cases[] = {
        {3, 3, 1, Rgba(160, 160, 160, 160), Rgba(40, 40, 40, 40)},
        {3, 3, 1, Rgba(160, 0, 160, 0), Rgba(40, 0, 40, 0)},
        {3, 3, 0, Rgba(160, 160, 160, 160), Rgba(160, 160, 160, 160)},
        {5, 5, 1, Rgba(16, 32, 64, 255), Rgba(4, 8, 16, 63)},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(size_t(c.width * c.height), 0);
        const size_t centre = size_t(c.height / 2 * c.width + c.width / 2);
        pixels[centre] = c.centre;
        SmoothPixels(pixels.data(), c.width, c.height, c.passes);
        EXPECT_EQ(pixels[centre], c.expected) << c.width << " x " << c.height << ", " << c.passes << " passes";
    }
    // Edges and corners of the centre (5 x 5 block): 2 / 16 and 1 / 16 of it, where those
    // neighbours are not 0 themselves; here they are 0, so they stay 0.
    std::vector<uint32_t> block(25, 0);
    block[12] = Rgba(160, 160, 160, 160);
    block[7] = Rgba(16, 0, 0, 0);
    SmoothPixels(block.data(), 5, 5, 1);
    EXPECT_EQ(Channel(block[7], 0), (4 * 16 + 2 * 160) / 16);
    EXPECT_EQ(Channel(block[7], 1), 0);
    EXPECT_EQ(block[6], 0u);
    EXPECT_EQ(Channel(block[12], 0), (4 * 160 + 2 * 16) / 16);
}

TEST(SmoothPixels, NoInteriorOrNoPassesLeavesTheBlock)
{
    struct Case
    {
        int width, height, passes;
    };
    for (const Case c : {Case{2, 8, 3}, Case{8, 2, 3}, Case{1, 1, 1}, Case{8, 8, 0}, Case{8, 8, -2}}) {
        std::vector<uint32_t> pixels(size_t(c.width * c.height));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Rgba(int(i * 37 % 256), int(i * 11 % 256), 200, 255);
        const std::vector<uint32_t> before = pixels;
        SmoothPixels(pixels.data(), c.width, c.height, c.passes);
        EXPECT_EQ(pixels, before) << c.width << " x " << c.height << ", " << c.passes;
    }
    // The border of a larger block never changes, whatever the passes do inside.
    std::vector<uint32_t> pixels(36, Rgba(10, 10, 10, 10));
    pixels[14] = Rgba(250, 250, 250, 250);
    pixels[0] = Rgba(99, 0, 0, 0);
    SmoothPixels(pixels.data(), 6, 6, 4);
    EXPECT_EQ(pixels[0], Rgba(99, 0, 0, 0));
    EXPECT_EQ(pixels[5], Rgba(10, 10, 10, 10));
    EXPECT_NE(pixels[14], Rgba(250, 250, 250, 250));
}

TEST(BlurAlphaRows, OneOpaqueColumnSpreadsOverFive)
{
    std::vector<uint32_t> row = {Rgba(1, 2, 3, 0), Rgba(1, 2, 3, 0), Rgba(9, 8, 7, 255), Rgba(1, 2, 3, 0),
                                 Rgba(1, 2, 3, 0)};
    const std::vector<uint32_t> source = row;
    std::vector<uint32_t> out(5, 0);
    BlurAlphaRows(row.data(), out.data(), 5, 1, 5);
    EXPECT_EQ(row, source); // the source block stays as it was
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(Channel(out[size_t(x)], 3), 51) << x;
        EXPECT_EQ(out[size_t(x)] & 0xFFFFFFu, x == 2 ? 0x070809u : 0x030201u) << x;
    }
}

namespace {

// A block of transparent white with the listed pixels barely visible; the stride's spare pixels,
// which are not part of the block, fully opaque.
std::vector<uint32_t> OpaqueTestBlock(int width, int height, int stride, const std::vector<std::pair<int, int>>& opaque)
{
    std::vector<uint32_t> pixels(size_t(stride) * size_t(height), 0x00FFFFFFu);
    for (const auto& [x, y] : opaque)
        pixels[size_t(y) * size_t(stride) + size_t(x)] = Rgba(0, 0, 0, 1);
    for (int y = 0; y < height; ++y)
        for (int x = width; x < stride; ++x)
            pixels[size_t(y) * size_t(stride) + size_t(x)] = 0xFF000000u;
    return pixels;
}

void ExpectRect(const PixelRect& r, const PixelRect& expected, const char* what)
{
    EXPECT_EQ(r.left, expected.left) << what;
    EXPECT_EQ(r.top, expected.top) << what;
    EXPECT_EQ(r.right, expected.right) << what;
    EXPECT_EQ(r.bottom, expected.bottom) << what;
}

} // namespace

TEST(FindOpaqueBounds, MarginsTheEmptyCornerAndTinyBlocks)
{
    struct Case
    {
        const char* what;
        int width, height, stride;
        std::vector<std::pair<int, int>> opaque; // (x, y)
        PixelRect expected;
    };
    const Case cases[] = {
        {"one pixel of a plant symbol", 2048, 2048, 2048, {{1000, 1000}}, {984, 984, 1016, 1016}},
        {"no opaque pixel: the bottom right corner", 100, 60, 100, {}, {84, 44, 100, 60}},
        {"no opaque pixel in a padded block", 40, 30, 48, {}, {24, 14, 40, 30}},
        {"no opaque pixel in a block narrower than 16", 10, 12, 10, {}, {0, 0, 10, 12}},
        {"a block two pixels high", 50, 2, 50, {{3, 1}}, {0, 0, 0, 0}},
        {"a block two pixels wide", 2, 50, 2, {{1, 3}}, {0, 0, 0, 0}},
        {"two pixels 16 apart, 15 and 16 high",
         100,
         100,
         100,
         {{20, 30}, {36, 45}},
         {12, 14, 44, 61}},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> pixels = OpaqueTestBlock(c.width, c.height, c.stride, c.opaque);
        ExpectRect(FindOpaqueBounds(pixels.data(), c.width, c.height, c.stride), c.expected, c.what);
    }
}

// The plant label's crop: exactly the pixels whose alpha is not 0, no margin; nothing for a block
// of 2 pixels or less in either direction.
TEST(FindOpaqueRect, TheSmallestRectangleOfTheVisiblePixels)
{
    struct Case
    {
        const char* what;
        int width, height, pitch;
        std::vector<std::pair<int, int>> opaque; // (x, y)
        PixelRect expected;
    };
    const Case cases[] = {
        {"one pixel", 2048, 2048, 2048, {{1000, 1000}}, {1000, 1000, 1001, 1001}},
        {"two pixels in a padded block", 40, 30, 48, {{3, 20}, {35, 4}}, {3, 4, 36, 21}},
        {"the corners", 8, 6, 8, {{0, 0}, {7, 5}}, {0, 0, 8, 6}},
        {"no visible pixel", 100, 60, 100, {}, {0, 0, 0, 0}},
        {"a block two pixels high", 50, 2, 50, {{3, 1}}, {0, 0, 0, 0}},
        {"a block two pixels wide", 2, 50, 2, {{1, 3}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> pixels = OpaqueTestBlock(c.width, c.height, c.pitch, c.opaque);
        ExpectRect(FindOpaqueRect(pixels.data(), c.width, c.height, c.pitch), c.expected, c.what);
    }
}

// The gradient dialog's preview: red to blue in the screen order, alpha 0, the float steps
// leaving the last column a unit short.
TEST(ImageAdjust, FillGradientRampsEveryRowAlike)
{
    std::vector<uint32_t> pixels(128 * 128, 0x12345678u);
    FillGradient(pixels.data(), 128, 128, 128, 0xFF0000FFu, 0xFFFF0000u, true);
    EXPECT_EQ(pixels[0], 0x00FF0000u);
    const uint32_t last = pixels[127];
    EXPECT_EQ(last >> 16 & 0xFF, 0u);
    EXPECT_EQ(last & 0xFF, 254u);
    EXPECT_EQ(last >> 24, 0u);
    for (int y = 1; y < 128; ++y)
        for (int x : {0, 37, 64, 127})
            ASSERT_EQ(pixels[size_t(y) * 128 + size_t(x)], pixels[size_t(x)]) << x << "," << y;

    // Equal colours fill one colour; without swap the colour's own byte order, opaque.
    struct Case
    {
        bool swap;
        uint32_t expected;
    };
    for (const Case& c : {Case{true, 0x00332211u}, Case{false, 0xFF112233u}}) {
        std::vector<uint32_t> flat(16 * 4, 0);
        FillGradient(flat.data(), 16, 4, 16, 0x80112233u, 0x80112233u, c.swap);
        for (uint32_t p : flat)
            ASSERT_EQ(p, c.expected) << c.swap;
    }
}
