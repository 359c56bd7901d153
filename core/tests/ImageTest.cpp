// Pictures copied out of a bitmap: two copies of one bitmap hold its pixels, top-down, and
// neither shares them with the other or with the bitmap.
#include "core/Image.h"

#include <gtest/gtest.h>

TEST(Image, TwoCopiesOfABitmapAreEqualTopDownAndIndependent)
{
    DrawBitmap source(5, 3);
    ASSERT_FALSE(source.IsNull());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.SetPixel(x, y, 0xFF000000u | uint32_t(y * 40) << 16 | uint32_t(x * 50) << 8 | 7u);
    Image kept, changed;
    kept.CopyFromBitmap(source);
    changed.CopyFromBitmap(source);
    for (const Image* image : {&kept, &changed}) {
        ASSERT_EQ(image->GetWidth(), 5);
        ASSERT_EQ(image->GetHeight(), 3);
        // Top-down: a positive pitch of four bytes a pixel, the first row first.
        EXPECT_EQ(image->GetPitch(), 20);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(image->Bitmap().Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
    }
    // Row 2 starts two pitches after the bits: blue 7, green 0, red 80.
    const uint8_t* row2 = kept.GetBits() + 2 * kept.GetPitch();
    EXPECT_EQ(row2[0], 7);
    EXPECT_EQ(row2[1], 0);
    EXPECT_EQ(row2[2], 80);

    changed.Bitmap().SetPixel(1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(changed.Bitmap().Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(kept.Bitmap().Pixel(1, 1), source.Pixel(1, 1));
    EXPECT_NE(source.Pixel(1, 1), 0xFFFFFFFFu);
    // The bitmap stays the caller's, usable for a third copy.
    Image third;
    third.CopyFromBitmap(source);
    EXPECT_EQ(third.Bitmap().Pixel(4, 2), source.Pixel(4, 2));

    Image none;
    none.CopyFromBitmap(DrawBitmap());
    EXPECT_TRUE(none.IsNull());
}
