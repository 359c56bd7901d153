// Drawing pictures into a bound part of another picture, and pictures made from pixel rows.
#include "platform/draw/DcRenderTarget.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DcRenderTarget, DrawsOnlyBetweenBeginAndEndIntoTheBoundPart)
{
    DrawBitmap memory(40, 20);
    DrawBitmap red(2, 2);
    red.Fill(0x0000FF); // red in the lowest byte
    DcRenderTarget target;

    // Binding a part outside the picture, an empty one or a null picture is refused.
    DrawBitmap none;
    EXPECT_EQ(target.BindDC(none, {0, 0, 4, 4}), DcRenderTarget::kInvalidArg);
    EXPECT_EQ(target.BindDC(memory, {30, 0, 50, 10}), DcRenderTarget::kInvalidArg);
    EXPECT_EQ(target.BindDC(memory, {5, 5, 5, 10}), DcRenderTarget::kInvalidArg);
    EXPECT_EQ(target.EndDraw(), DcRenderTarget::kWrongState);

    ASSERT_EQ(target.BindDC(memory, {10, 0, 30, 20}), DcRenderTarget::kOk);
    target.DrawPicture(red, {0, 0, 20, 20}, 1, true); // before BeginDraw: nothing drawn
    EXPECT_EQ(memory.Pixel(15, 5), 0u);
    target.BeginDraw();
    // Coordinates are the bound part's; what falls outside it is clipped.
    target.DrawPicture(red, {0, 0, 40, 20}, 1, true);
    EXPECT_EQ(target.EndDraw(), DcRenderTarget::kOk);
    EXPECT_EQ(memory.Pixel(15, 5), 0xFFFF0000u);
    EXPECT_EQ(memory.Pixel(29, 19), 0xFFFF0000u);
    EXPECT_EQ(memory.Pixel(5, 5), 0u);
    EXPECT_EQ(memory.Pixel(35, 5), 0u);

    // A failed draw is reported by EndDraw.
    target.BeginDraw();
    target.DrawPicture(none, {0, 0, 5, 5}, 1, false);
    EXPECT_EQ(target.EndDraw(), DcRenderTarget::kInvalidArg);
}

TEST(DcRenderTarget, BitmapsFromRowsOfEitherOrder)
{
    // Two rows with padding: RGBA red then green; the alpha byte is ignored.
    const std::vector<uint8_t> rgba = {255, 0, 0, 0, 0, 255, 0, 9, 7, 7, 7, 7,
                                       0, 0, 255, 0, 10, 20, 30, 0, 7, 7, 7, 7};
    const DrawBitmap picture = DcRenderTarget::CreateBitmap(2, 2, rgba.data(), 12, true);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.Pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(picture.Pixel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(picture.Pixel(1, 1), 0xFF0A141Eu);
    const DrawBitmap bgra = DcRenderTarget::CreateBitmap(2, 2, rgba.data(), 12, false);
    EXPECT_EQ(bgra.Pixel(0, 0), 0xFF0000FFu);

    // Sizes that cannot be right give no picture.
    EXPECT_TRUE(DcRenderTarget::CreateBitmap(0, 2, rgba.data(), 12, true).IsNull());
    EXPECT_TRUE(DcRenderTarget::CreateBitmap(4, 2, rgba.data(), 12, true).IsNull()); // pitch too small
    EXPECT_TRUE(DcRenderTarget::CreateBitmap(2, 2, nullptr, 12, true).IsNull());
    EXPECT_TRUE(DcRenderTarget::CreateBitmap(DrawBitmap::kMaxSide + 1, 1, rgba.data(), 1 << 30, true).IsNull());
}
