/*
 * Checks Bitmap on BMP files made byte by byte in memory and on drawing between small bitmaps. Bmp
 * lays out a well-formed file, a test changes chosen bytes with Put32, and the fixture's Write
 * puts the result on disk for FromBmpFile. The blending and scaling tests need no file, so they
 * stand outside the fixture.
 */
#include "retoucher/Bitmap.h"

#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace retoucher {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes v lowest byte first, as BMP headers store numbers, over four bytes that must already be
// in b.
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// A BMP of width x height at the depth, with a colour table of `colours` entries (0: none).
Bytes Bmp(int width, int height, int bits, uint32_t clrUsed, size_t tableEntries)
{
    // Rows are padded to a multiple of four bytes: 2 pixels of 8 bits give (16 + 31) / 32 * 4 = 4.
    const size_t row = (size_t(width) * bits + 31) / 32 * 4;
    // All zero at first, so the header's pixel offset at byte 10 stays 0 while the pixels directly
    // follow the table.
    Bytes b(14 + 40 + tableEntries * 4 + row * size_t(std::abs(height)), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    b[26] = 1;
    b[28] = uint8_t(bits);
    Put32(b, 46, clrUsed);
    return b;
}

class BitmapTest : public ::testing::Test
{
protected:
    std::wstring Write(const Bytes& bytes)
    {
        std::ofstream(m_temp / "x.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ::SuperFileMgr::Create();
        return FromNativePath((m_temp / "x.bmp").string());
    }
    TempFolder m_temp;
};

TEST_F(BitmapTest, EightBitBmpReadsItsWholeColourTable)
{
    // A colour count of 0 stands for all 256 at 8 bits, so the pixels start at 54 + 1024.
    Bytes file = Bmp(2, 1, 8, 0, 256);
    Put32(file, 54 + 4 * 200, 0x00112233); // entry 200
    file[54 + 1024] = 200;
    file[54 + 1024 + 1] = 0;
    auto bitmap = Bitmap::FromBmpFile(Write(file));
    ASSERT_EQ(bitmap->Width(), 2);
    EXPECT_EQ(bitmap->Pixel(0, 0) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(bitmap->Pixel(1, 0) & 0xFFFFFF, 0u);
}

TEST_F(BitmapTest, BrokenHeadersGiveAnEmptyBitmap)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    Bytes notBmp = Bmp(2, 2, 24, 0, 0);
    notBmp[0] = 'X';
    Bytes tooManyColours = Bmp(2, 2, 8, 100000, 256);
    // Four bits can index 16 entries, yet this header declares 200.
    Bytes tableBeyondDepth = Bmp(2, 2, 4, 200, 200);
    Bytes huge = Bmp(1, 1, 24, 0, 0);
    // Rows of 90000 bytes times 30000 make 2.7 billion, past a signed 32-bit size, while the file
    // holds four bytes of pixels.
    Put32(huge, 18, 30000);
    Put32(huge, 22, 30000);
    Bytes shortPixels = Bmp(4, 4, 24, 0, 0);
    shortPixels.resize(shortPixels.size() - 1);
    const Case cases[] = {{"not BM", notBmp},           {"colour count", tooManyColours},
                          {"table beyond depth", tableBeyondDepth}, {"pixel extent", huge},
                          {"short pixels", shortPixels},  {"tiny", Bytes{'B', 'M'}}};
    for (const Case& c : cases)
        EXPECT_TRUE(Bitmap::FromBmpFile(Write(c.bytes))->IsNull()) << c.name;
    EXPECT_TRUE(Bitmap::FromBmpFile(L"\\nowhere\\x.bmp")->IsNull());
}

TEST(Bitmap, BlendIntoIsClippedToTheTarget)
{
    Bitmap source(4, 4), mask(4, 4), target(3, 3);
    source.Fill(Rgb(255, 255, 255));
    mask.Fill(Rgb(255, 255, 255));
    target.Fill(Rgb(0, 0, 0));
    source.BlendInto(target, {1, 1}, {0, 0, 4, 4}, mask, 255);
    // Source pixels from (2, 2) on land at (0, 0) and on, so both corners checked below are
    // blended once.
    source.BlendInto(target, {-2, -2}, {0, 0, 4, 4}, mask, 255);
    EXPECT_EQ(target.Pixel(2, 2) & 0xFF, 254u); // w = 255 * 255 / 256 + 1 = 255, (255 * 255) >> 8
    EXPECT_EQ(target.Pixel(0, 0) & 0xFF, 254u);
    Bitmap copyTarget(2, 2);
    copyTarget.Fill(Rgb(0, 0, 0));
    source.CopyInto(copyTarget, {1, -1}, {0, 0, 4, 4});
    EXPECT_EQ(copyTarget.Pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(copyTarget.Pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST(Bitmap, ScaleAndResize)
{
    Bitmap bitmap(5, 5);
    bitmap.Scale(1, 1, false);
    EXPECT_EQ(bitmap.Width(), 5);
    // Half of 5 is 2.5, which goes up to 3.
    bitmap.Scale(0.5f, 0.5f, false);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 3);
    bitmap.Resize(0, -5, true);
    EXPECT_EQ(bitmap.Width(), 1);
    EXPECT_EQ(bitmap.Height(), 1);
}

} // namespace
} // namespace retoucher
