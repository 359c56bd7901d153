#include "retoucher/Image.h"
#include "retoucher/tests/TwoColourGif.h"

#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Clipboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

// The decoder shows a GIF that ends before its picture does with the rows it lacks left clear:
// every such file is refused as cut short; one that lacks only the file's last byte, its
// trailer, still holds its picture whole.
TEST(Image, AGifCutShortIsRefusedSayingSo)
{
    TempFolder temp;
    const std::string gif = TwoColourGif();
    const std::wstring path = FromNativePath((temp / "cut.gif").string());
    for (size_t size = 6; size <= gif.size(); ++size) {
        SCOPED_TRACE(size);
        std::ofstream(temp / "cut.gif", std::ios::binary | std::ios::trunc) << gif.substr(0, size);
        Image picture;
        if (size + 1 < gif.size()) {
            EXPECT_FALSE(picture.LoadFile(path));
            EXPECT_EQ(picture.Problem(), FileProblem::CutShort);
            EXPECT_TRUE(picture.IsEmpty());
            continue;
        }
        ASSERT_TRUE(picture.LoadFile(path));
        ASSERT_EQ(picture.Width(), 4);
        ASSERT_EQ(picture.Height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(picture.Row(y)[x], x < 2 ? 0xFFC82828u : 0xFF285ADCu) << x << ", " << y;
    }
}

// A picture of 20000 by 20000 is within the sides a file may state but needs 1.6 GB for its
// pixels alone, past what the editor gives one picture: it is refused for its memory, where a
// damaged file is refused for what it holds.
TEST(Image, APictureTooLargeForItsMemoryIsRefusedSayingSo)
{
    TempFolder temp;
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The PNG's stated size is all that is read before the refusal: its signature and header.
    std::string png = "\x89PNG\r\n\x1a\n";
    png += be32(13) + "IHDR" + be32(20000) + be32(20000) + std::string("\x08\x02\x00\x00\x00", 5);
    png += be32(0x6C12D16Eu); // the CRC of the header chunk above
    std::ofstream(temp / "huge.png", std::ios::binary) << png;
    // A complete run-length TGA of the same size: each row 156 runs of 128 pixels and one of 32.
    {
        std::ofstream tga(temp / "huge.tga", std::ios::binary);
        const unsigned char header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x4E, 0x20, 0x4E, 32, 0};
        tga.write(reinterpret_cast<const char*>(header), 18);
        std::string row;
        for (int run = 0; run < 157; ++run)
            row += std::string{char(run < 156 ? 0xFF : 0x80 | 31), 10, 20, 30, char(0xFF)};
        for (int y = 0; y < 20000; ++y)
            tga.write(row.data(), std::streamsize(row.size()));
    }
    std::ofstream(temp / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    const struct
    {
        const char* name;
        bool forMemory;
    } cases[] = {{"huge.png", true}, {"huge.tga", true}, {"broken.png", false}, {"missing.tga", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image picture;
        EXPECT_FALSE(picture.LoadFile(FromNativePath((temp / c.name).string())));
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(picture.RefusedForMemory(), c.forMemory);
    }
    // A side past the limit is no question of memory; a size within it that is, is.
    Image picture;
    EXPECT_FALSE(picture.Create(65537, 1));
    EXPECT_FALSE(picture.RefusedForMemory());
    EXPECT_FALSE(picture.Create(20000, 20000));
    EXPECT_TRUE(picture.RefusedForMemory());
    EXPECT_TRUE(picture.Create(4, 4));
    EXPECT_FALSE(picture.RefusedForMemory());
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
