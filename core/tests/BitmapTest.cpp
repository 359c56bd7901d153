#include "core/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Blue-first pixels, as pictures hold them.
uint32_t Bgr(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

std::unique_ptr<Bitmap> Filled(int w, int h, uint32_t value)
{
    auto b = std::make_unique<Bitmap>(w, h);
    std::fill_n(b->GetPixels(), w * h, value);
    b->CommitPixels();
    return b;
}

} // namespace

TEST(Bitmap, ResizeClampsSizesAndKeepsAnUnchangedCopy)
{
    Bitmap b(4, 4);
    b.Resize(0, 5, false);
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.Height(), 5);
    uint32_t* copy = b.GetPixels();
    copy[0] = 7;
    b.Resize(1, 5, true);
    EXPECT_EQ(b.GetPixels(), copy);
    EXPECT_EQ(b.GetPixels()[0], 7u);
}

TEST(Bitmap, StretchedAtTheSameSizeDrawsLikeDraw)
{
    auto source = Filled(6, 4, Bgr(10, 20, 30));
    source->GetPixels()[5] = Bgr(200, 0, 0);
    source->CommitPixels();
    for (bool smooth : {false, true}) {
        Bitmap a(8, 8), b(8, 8);
        {
            DrawContext da(a), db(b);
            const Rect dest{1, 2, 7, 6};
            source->Draw(da, dest);
            source->DrawStretched(db, dest, nullptr, smooth);
        }
        EXPECT_TRUE(std::equal(a.GetPixels(), a.GetPixels() + 64, b.GetPixels()));
        EXPECT_EQ(a.GetPixels()[2 * 8 + 6], Bgr(200, 0, 0));
    }
}

TEST(Bitmap, DibSectionAlphaTest)
{
    const uint32_t rgba[2] = {0x00123456u, 0xFF123456u}; // red-first: red 0x56, blue 0x12
    const DrawBitmap tested = CreateDibSection(rgba, 2, 1, 2, true);
    const DrawBitmap plain = CreateDibSection(rgba, 2, 1, 2, false);
    EXPECT_EQ(tested.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(plain.Pixel(0, 0), Bgr(0x56, 0x34, 0x12));
    EXPECT_EQ(tested.Pixel(1, 0), Bgr(0x56, 0x34, 0x12));
    EXPECT_TRUE(CreateDibSection(nullptr, 0, 5, 0, false).IsNull());
}

TEST(Bitmap, BlendByMask)
{
    auto source = Filled(2, 1, 0xFF000000u | 0x10C864u); // bytes 100, 200, 16
    auto mask0 = Filled(2, 1, 0xFF000000u);
    auto mask255 = Filled(2, 1, 0xFFFFFFFFu);
    auto dest = Filled(2, 1, 0xAB000000u | 0x64A032u); // bytes 50, 160, 100
    BlendBitmaps(*source, *dest, {0, 0}, {0, 0, 2, 1}, *mask0, {0, 0});
    // Mask 0: unchanged where the source byte is not smaller, one lower where it is.
    EXPECT_EQ(dest->GetPixels()[0], 0xAB000000u | 0x63A032u);
    BlendBitmaps(*source, *dest, {0, 0}, {0, 0, 2, 1}, *mask255, {0, 0});
    const uint32_t v = dest->GetPixels()[1];
    EXPECT_NEAR(int(v & 255), 100, 1);
    EXPECT_NEAR(int(v >> 8 & 255), 200, 1);
    EXPECT_NEAR(int(v >> 16 & 255), 16, 1);
    EXPECT_EQ(v >> 24, 0xABu);
}

// Enlarging past the source height sharpens: edges overshoot what smoothing alone gives.
TEST(Bitmap, HighQualityStretchSharpensOnlyEnlargements)
{
    auto source = Filled(100, 100, Bgr(100, 100, 100));
    for (int y = 40; y < 60; ++y)
        std::fill_n(source->GetPixels() + y * 100 + 40, 20, Bgr(200, 200, 200));
    source->CommitPixels();
    auto brightest = [&](int w, int h) {
        Bitmap target(w, h);
        {
            DrawContext dc(target);
            HighQualityStretch(dc, *source, 100, 100, {0, 0, w, h});
        }
        uint32_t best = 0;
        for (int i = 0; i < w * h; ++i)
            best = std::max(best, target.GetPixels()[i] & 255);
        return best;
    };
    EXPECT_LE(brightest(150, 90), 200u);
    EXPECT_GT(brightest(150, 120), 200u);
}

TEST(Bitmap, ScalePixelsFitsTheAspect)
{
    std::vector<uint32_t> square(10 * 10, Bgr(255, 255, 255));
    const DrawBitmap scaled = ScalePixelsToBitmap(square.data(), 10, 10, 10, 200, 100, 1.0f, true);
    ASSERT_FALSE(scaled.IsNull());
    EXPECT_EQ(scaled.Pixel(49, 50), 0u);
    EXPECT_EQ(scaled.Pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(scaled.Pixel(149, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(scaled.Pixel(150, 50), 0u);
}

TEST(Bitmap, TransparentDrawKeepsTheSource)
{
    auto source = Filled(2, 1, Bgr(255, 0, 255));
    source->GetPixels()[1] = Bgr(1, 2, 3);
    source->CommitPixels();
    auto target = Filled(4, 1, Bgr(9, 9, 9));
    {
        DrawContext dc(*target);
        source->DrawTransparent(dc, {1, 0});
    }
    EXPECT_EQ(target->Pixel(1, 0), Bgr(9, 9, 9));
    EXPECT_EQ(target->Pixel(2, 0), Bgr(1, 2, 3));
    EXPECT_EQ(source->Pixel(0, 0), Bgr(255, 0, 255));
}
