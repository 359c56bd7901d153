#include "retoucher/Image.h"

#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Clipboard.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retoucher {
namespace {

std::string Head(const std::filesystem::path& path, size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, 0);
    in.read(bytes.data(), std::streamsize(n));
    return bytes;
}

TEST(Image, SavesOpaqueColourWithKeyPixelsAsMagenta)
{
    TempFolder temp;
    Image picture;
    ASSERT_TRUE(picture.Create(2, 1));
    picture.Row(0)[0] = 0x80DC00DC; // a key pixel by the predicate, with an alpha byte
    picture.Row(0)[1] = 0x00102030;
    ASSERT_TRUE(picture.SaveFile(FromNativePath((temp / "a.png").string())));
    EXPECT_EQ(Head(temp / "a.png", 4), "\x89PNG");
    Image back;
    ASSERT_TRUE(back.LoadFile(FromNativePath((temp / "a.png").string())));
    EXPECT_EQ(back.Row(0)[0], 0xFFFF00FFu); // opaque, exact magenta
    EXPECT_EQ(back.Row(0)[1], 0xFF102030u);

    ASSERT_TRUE(picture.SaveFile(FromNativePath((temp / "b.gif").string())));
    EXPECT_EQ(Head(temp / "b.gif", 2), "BM");
    ASSERT_TRUE(picture.SaveFile(FromNativePath((temp / "c.jpeg").string())));
    EXPECT_EQ(Head(temp / "c.jpeg", 2), "\xFF\xD8");
}

TEST(Image, RefusesMissingAndBrokenFiles)
{
    TempFolder temp;
    std::ofstream(temp / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    Image picture;
    EXPECT_FALSE(picture.LoadFile(FromNativePath((temp / "missing.png").string())));
    EXPECT_FALSE(picture.LoadFile(FromNativePath((temp / "broken.png").string())));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_FALSE(picture.Create(0, 5));
    EXPECT_FALSE(picture.Create(65535, 65535));
}

TEST(Image, RotatesAndFlips)
{
    Image picture;
    ASSERT_TRUE(picture.Create(3, 2));
    for (int i = 0; i < 6; ++i)
        picture.Row(i / 3)[i % 3] = uint32_t(i);
    picture.Rotate90(true);
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Row(0)[0], 2u); // the old top-right
    EXPECT_EQ(picture.Row(2)[1], 3u);
    picture.Rotate90(false);
    EXPECT_EQ(picture.Row(0)[0], 0u);
    EXPECT_EQ(picture.Row(1)[2], 5u);
    picture.Flip(true);
    EXPECT_EQ(picture.Row(0)[0], 2u);
    picture.Flip(false);
    EXPECT_EQ(picture.Row(0)[0], 5u);
    EXPECT_EQ(picture.GetPixelColor(0, 0), 0x050000u);
    EXPECT_EQ(picture.GetPixelColor(-1, 0), 0u);
}

TEST(Image, ClipboardPicturesArriveOpaque)
{
    Image picture;
    ASSERT_TRUE(picture.Create(2, 2));
    picture.Fill(0xFF00FF);
    picture.Row(1)[1] = 0x00123456;
    ASSERT_TRUE(picture.CopyToClipboard());
    Image pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    ASSERT_EQ(pasted.Width(), 2);
    EXPECT_EQ(pasted.Row(0)[0], 0xFFFF00FFu);
    EXPECT_EQ(pasted.Row(1)[1], 0xFF123456u);
    EmptyClipboard();
    Image none;
    EXPECT_FALSE(none.PasteFromClipboard());
}

} // namespace
} // namespace retoucher
