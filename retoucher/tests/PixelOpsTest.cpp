/*
 * Checks the pixel operations on small pictures whose results can be worked out by hand: blending,
 * similarity masks, resizing, fills, convolution and mask handling. Pixels are written as 0xRRGGBB
 * with a weight in the top byte of layer pixels, while the colours given to the fills and the
 * similarity mask are COLORREFs with red in the lowest byte. Key pixels stand for transparency, so
 * many cases check that they are kept and not mixed into colours.
 */
#include "retoucher/Image.h"
#include "retoucher/PixelOps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace retoucher {
namespace {

std::unique_ptr<Image> Filled(int w, int h, uint32_t pixel)
{
    auto image = std::make_unique<Image>();
    EXPECT_TRUE(image->Create(w, h));
    // A null mask selects every pixel, so this fills the whole picture.
    image->FillSelected(nullptr, pixel);
    return image;
}

TEST(PixelOps, BlendLayerWeightsAndKeys)
{
    auto picture = Filled(3, 1, 0x000000);
    picture->Row(0)[2] = kKeyColor;
    auto layer = Filled(3, 1, 0);
    layer->Row(0)[0] = 0x00FF00FF; // weight 0, magenta: no effect
    layer->Row(0)[1] = 0x80C8C8C8;
    layer->Row(0)[2] = 0x40102030;
    BlendLayer(picture.get(), layer.get(), nullptr, false);
    EXPECT_EQ(picture->Row(0)[0], 0x000000u);
    // The layer's weight is 0x80 = 128 of 255 over black: 128 / 255 * 200 = 100.39, cut to 100 in
    // each channel.
    const uint32_t c = uint32_t(128.0f / 255.0f * 200.0f);
    EXPECT_EQ(picture->Row(0)[1], c << 16 | c << 8 | c);
    EXPECT_EQ(picture->Row(0)[2], 0x40102030u); // onto a key pixel: the layer pixel as it is

    auto spared = Filled(1, 1, kKeyColor);
    auto one = Filled(1, 1, 0xFF102030);
    // With the last argument true, key pixels in the picture are left alone, even under a layer
    // pixel of full weight.
    BlendLayer(spared.get(), one.get(), nullptr, true);
    EXPECT_EQ(spared->Row(0)[0], kKeyColor);
    // Magenta in the layer erases instead of blending: a weight of only 1 already turns the opaque
    // pixel into the key colour.
    auto eraser = Filled(1, 1, 0x01FF00FF);
    BlendLayer(one.get(), eraser.get(), nullptr, false);
    EXPECT_EQ(one->Row(0)[0], kKeyColor);
}

TEST(PixelOps, BlendImagesLimitsTheFactor)
{
    // The factor is held to 0..1, so 1.5 gives the second picture and -1 the first. NaN counts as
    // 0. Null or differently sized pictures give no result.
    auto a = Filled(1, 1, 0x102030), b = Filled(1, 1, 0x405060);
    EXPECT_EQ(BlendImages(a.get(), b.get(), 1.5f)->Row(0)[0], 0x405060u);
    EXPECT_EQ(BlendImages(a.get(), b.get(), -1.0f)->Row(0)[0], 0x102030u);
    EXPECT_EQ(BlendImages(a.get(), b.get(), std::nanf(""))->Row(0)[0], 0x102030u);
    auto other = Filled(2, 1, 0);
    EXPECT_EQ(BlendImages(a.get(), other.get(), 0.5f), nullptr);
    EXPECT_EQ(BlendImages(a.get(), nullptr, 0.5f), nullptr);
}

TEST(PixelOps, SimilarityMaskRadius)
{
    auto source = Filled(3, 1, 0x0000FF);
    source->Row(0)[1] = 0x0001FF;
    source->Row(0)[2] = kKeyColor;
    auto mask = Filled(3, 1, 0);
    // Pixel 1 is one step of green away from the blue looked for, so 255 accepts it. The key pixel
    // stays unselected even at this widest tolerance.
    mask->SimilarityMask(*source, 0xFF0000, 255); // COLORREF blue
    EXPECT_EQ(mask->Row(0)[0], 0xFFFFFFu);
    EXPECT_EQ(mask->Row(0)[1], 0xFFFFFFu);
    EXPECT_EQ(mask->Row(0)[2], 0u);
    // Tolerance 1 behaves like 0 here: a difference of a single step is still refused.
    for (int tolerance : {0, 1}) {
        auto exact = Filled(3, 1, 0);
        exact->SimilarityMask(*source, 0xFF0000, tolerance);
        EXPECT_EQ(exact->Row(0)[0], 0xFFFFFFu);
        EXPECT_EQ(exact->Row(0)[1], 0u);
    }
}

TEST(PixelOps, ResizeAveragesSmallWindows)
{
    auto picture = Filled(100, 100, 0);
    // Around source (2, 2), the centre of destination (1, 1): centre 40, neighbours 0 and 8.
    picture->Row(2)[2] = 40 << 16;
    picture->Row(1)[1] = 8 << 16;
    auto small = picture->Resize(50, 50);
    ASSERT_EQ(small->Width(), 50);
    // The centre weighs 4 and its eight neighbours 1 each, 12 in all: (160 + 8) / 12 = 14 in the
    // red channel. The result is opaque.
    EXPECT_EQ(small->Row(1)[1], 0xFF000000u | uint32_t((40 * 4 + 8) / 12) << 16);

    auto big = picture->Resize(300, 300);
    EXPECT_EQ(big->Row(7)[7] & 0xFFFFFF, 40u << 16); // 7 / 3 = 2.33: the nearest pixel alone
    EXPECT_EQ(big->Row(4)[4] & 0xFFFFFF, 8u << 16);
    EXPECT_EQ(big->Row(10)[10] & 0xFFFFFF, 0u);

    // Averaging must not turn a fully transparent picture into ordinary colours, whatever the
    // proportions.
    auto clear = Filled(10, 10, kKeyColor)->Resize(3, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(IsKeyPixel(clear->Row(y)[x]));
    // Sides of zero or less are raised to 1.
    EXPECT_EQ(Filled(4, 4, 1)->Resize(0, -3)->Width(), 1);
}

TEST(PixelOps, FloodFillPaintsTheWholeConnectedArea)
{
    // One area of 4096 * 4096 = 16,777,216 pixels tests that the fill copes with a very large
    // region. The picture is both the source compared and the target painted.
    auto picture = Filled(4096, 4096, 0x336699);
    FillContext context;
    FloodFill(context, picture.get(), picture.get(), 0x0000FF, 0, {17, 4000}, nullptr, false);
    context.Release();
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 4096; ++x)
            if (picture->Row(y)[x] != 0xFF0000u)
                FAIL() << x << "," << y;
}

TEST(PixelOps, FloodFillStopsAtOtherColoursAndGrowsThroughUnselected)
{
    // A wall in column 2 with a gap in row 3; the mask leaves column 4 unselected.
    auto picture = Filled(6, 4, 0x101010);
    for (int y = 0; y < 3; ++y)
        picture->Row(y)[2] = 0xFFFFFF;
    auto mask = Filled(6, 4, 0xFFFFFF);
    for (int y = 0; y < 4; ++y)
        mask->Row(y)[4] = 0;
    auto target = picture->Clone();
    FillContext context;
    // Colours are compared in the untouched picture and painted into its clone. Unselected pixels
    // are not painted, but the fill still passes through them.
    FloodFill(context, picture.get(), target.get(), 0x0000FF, 5, {0, 0}, mask.get(), false);
    EXPECT_EQ(target->Row(0)[5], 0xFF0000u); // reached around the wall and through column 4
    EXPECT_EQ(target->Row(0)[4], 0x101010u);
    EXPECT_EQ(target->Row(0)[2], 0xFFFFFFu);

    auto untouched = picture->Clone();
    // The start point lies in the unselected column 4, where FloodFill paints nothing.
    // FillSimilarAt takes the colour from the same point and still paints the selected pixels that
    // match.
    FloodFill(context, picture.get(), untouched.get(), 0x0000FF, 5, {4, 0}, mask.get(), false);
    EXPECT_EQ(untouched->Row(0)[0], 0x101010u);
    FillSimilarAt(context, picture.get(), untouched.get(), 0x0000FF, 5, {4, 0}, mask.get(), false);
    EXPECT_EQ(untouched->Row(0)[0], 0xFF0000u);
    EXPECT_EQ(untouched->Row(0)[4], 0x101010u);
    context.Release();
}

TEST(PixelOps, ConvolutionKeepsBordersAndKeys)
{
    auto picture = Filled(5, 5, 0x808080);
    picture->Row(2)[2] = 0xFFFFFF;
    picture->Row(1)[1] = kKeyColor;
    auto blurred = picture->Blur(nullptr, 16);
    EXPECT_EQ(blurred->Row(1)[1], kKeyColor);
    EXPECT_EQ(blurred->Row(0)[2], 0x808080u);
    EXPECT_NE(blurred->Row(2)[2], 0xFFFFFFu);
    // Amounts 3 and 9 must sharpen alike, pixel for pixel.
    auto a = picture->Sharpen(nullptr, 3), b = picture->Sharpen(nullptr, 9);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(a->Row(y)[x], b->Row(y)[x]);
}

TEST(PixelOps, MasksInvertAndFill)
{
    // Only full white counts as selected when inverting: grey 0x808080 becomes white, where
    // flipping its bits would give 0x7F7F7F.
    auto mask = Filled(3, 1, 0x808080);
    mask->Row(0)[1] = 0xFFFFFF;
    mask->Row(0)[2] = 0;
    InvertMask(mask.get());
    EXPECT_EQ(mask->Row(0)[0], 0xFFFFFFu);
    EXPECT_EQ(mask->Row(0)[1], 0u);
    EXPECT_EQ(mask->Row(0)[2], 0xFFFFFFu);
    auto picture = Filled(3, 1, 0x123456);
    picture->FillUnselected(mask.get(), kKeyColor);
    EXPECT_EQ(picture->Row(0)[1], kKeyColor);
    EXPECT_EQ(picture->Row(0)[0], 0x123456u);
}

} // namespace
} // namespace retoucher
