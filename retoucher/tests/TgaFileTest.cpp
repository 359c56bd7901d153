/*
 * Checks TGA reading and writing byte by byte, from headers built by hand to pictures saved and
 * loaded again. The fixture writes bytes to a temporary file, since the reader takes a path.
 * Reading turns low alpha and near-magenta colours into the key colour; writing turns key pixels
 * into alpha 0 with colour borrowed from nearby pixels. The last checks cover both directions
 * together and the limits of the format.
 */
#include "retoucher/Image.h"
#include "retoucher/TgaFile.h"

#include "document/PathUtils.h"
#include "core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace retoucher {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds the 18-byte header with 16-bit sides, low byte first: 65535 becomes 0xFF, 0xFF. Only the
// low byte of the colour map length is set, so mapLength must stay below 256.
Bytes Header(int type, int width, int height, int bits, int descriptor, int mapLength = 0)
{
    Bytes h(18, 0);
    h[2] = uint8_t(type);
    h[5] = uint8_t(mapLength);
    h[12] = uint8_t(width);
    h[13] = uint8_t(width >> 8);
    h[14] = uint8_t(height);
    h[15] = uint8_t(height >> 8);
    h[16] = uint8_t(bits);
    h[17] = uint8_t(descriptor);
    return h;
}

class TgaFileTest : public ::testing::Test
{
protected:
    std::wstring Write(const Bytes& bytes, const std::string& name = "in.tga")
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a reader opens it.
        std::ofstream(m_temp / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return FromNativePath((m_temp / name).string());
    }
    bool Load(const Bytes& bytes, Image& picture)
    {
        TgaFile file;
        return file.Read(Write(bytes), picture);
    }
    Bytes ReadBack(const std::string& name)
    {
        std::ifstream in(m_temp / name, std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that can't be opened gives no
        // bytes.
        return Bytes((std::istreambuf_iterator<char>(in)), {});
    }
    TempFolder m_temp;
};

TEST_F(TgaFileTest, AlphaBelowFiftyAndKeyColoursBecomeMagenta)
{
    Bytes file = Header(2, 3, 1, 32, 0x20);
    // Bytes are blue, green, red, alpha. Alpha 49 becomes the key colour and 50 keeps 0x302010.
    // The third pixel is opaque, but its 0xEE11DD is near enough to magenta to become the key
    // colour.
    const Bytes pixels = {0x10, 0x20, 0x30, 49, 0x10, 0x20, 0x30, 50, 0xDD, 0x11, 0xEE, 255};
    file.insert(file.end(), pixels.begin(), pixels.end());
    Image picture;
    ASSERT_TRUE(Load(file, picture));
    EXPECT_EQ(picture.Row(0)[0], kKeyColor);
    EXPECT_EQ(picture.Row(0)[1], 0x302010u);
    EXPECT_EQ(picture.Row(0)[2], kKeyColor);

    // Without an alpha byte, the same near-magenta colour is still recognised.
    Bytes rgb = Header(2, 1, 1, 24, 0);
    rgb.insert(rgb.end(), {0xDD, 0x11, 0xEE});
    Image key;
    ASSERT_TRUE(Load(rgb, key));
    EXPECT_EQ(key.Row(0)[0], kKeyColor);
}

TEST_F(TgaFileTest, RefusesWhatItCannotRead)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // Padding to the full pixel size, 2 * 2 * 3 = 12 bytes at 24 bits, leaves the odd header field
    // as the only reason to refuse; "short pixels" is one byte under it. The two huge cases claim
    // about 17 GB of pixels in a file of 20 bytes.
    auto withPixels = [](Bytes h, size_t n) {
        h.resize(h.size() + n, 0x40);
        return h;
    };
    // One row of 2 pixels: a run of 3 crosses its end, as does a raw packet of 3.
    Bytes run = Header(10, 2, 2, 24, 0);
    // In a packet byte the top bit marks a run and the low seven bits hold the count less one:
    // 0x82 is a run of 3, 0x02 three raw pixels.
    run.insert(run.end(), {0x82, 1, 2, 3, 0x82, 1, 2, 3});
    Bytes raw = Header(10, 2, 2, 24, 0);
    raw.insert(raw.end(), {0x02, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0x01, 1, 2, 3, 1, 2, 3});
    const Case cases[] = {
        {"colour-mapped", withPixels(Header(1, 2, 2, 24, 0), 12)},
        {"grey", withPixels(Header(3, 2, 2, 24, 0), 12)},
        {"compressed colour map", withPixels(Header(9, 2, 2, 24, 0), 12)},
        {"colour map length", withPixels(Header(2, 2, 2, 24, 0, 4), 40)},
        {"16 bits", withPixels(Header(2, 2, 2, 16, 0), 8)},
        {"zero width", withPixels(Header(2, 0, 2, 24, 0), 12)},
        {"zero height", withPixels(Header(2, 2, 0, 24, 0), 12)},
        {"short header", Bytes(17, 0)},
        {"short pixels", withPixels(Header(2, 2, 2, 24, 0), 11)},
        {"run crosses a row", run},
        {"raw packet crosses a row", raw},
        {"huge in 20 bytes", withPixels(Header(2, 65535, 65535, 32, 0), 2)},
        {"huge run-length in 20 bytes", withPixels(Header(10, 65535, 65535, 32, 0), 2)},
    };
    for (const Case& c : cases) {
        Image picture;
        EXPECT_FALSE(Load(c.bytes, picture)) << c.name;
    }
}

TEST_F(TgaFileTest, RowOrderAndMirroringFollowTheDescriptor)
{
    // 2 x 2: stored rows (red, green) then (blue, white).
    const Bytes rows = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    // Descriptor 0x20 stores the top row first, 0 the bottom row first, and 0x30 the top row first
    // with each row from right to left.
    Bytes top = Header(2, 2, 2, 24, 0x20), bottom = Header(2, 2, 2, 24, 0), mirrored = Header(2, 2, 2, 24, 0x30);
    top.insert(top.end(), rows.begin(), rows.end());
    // The two rows of 6 bytes are swapped here, so the bottom-up file must decode to the same
    // picture as the top-down one.
    bottom.insert(bottom.end(), rows.begin() + 6, rows.end());
    bottom.insert(bottom.end(), rows.begin(), rows.begin() + 6);
    mirrored.insert(mirrored.end(), rows.begin(), rows.end());
    Image a, b, c;
    ASSERT_TRUE(Load(top, a));
    ASSERT_TRUE(Load(bottom, b));
    ASSERT_TRUE(Load(mirrored, c));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(a.Row(y)[x], b.Row(y)[x]);
            EXPECT_EQ(c.Row(y)[x], a.Row(y)[1 - x]);
        }
    EXPECT_EQ(a.Row(0)[0], 0xFF0000u);
    EXPECT_EQ(a.Row(1)[0], 0x0000FFu);
}

TEST_F(TgaFileTest, RunLengthPacketsFillRows)
{
    Bytes file = Header(10, 4, 1, 32, 0);
    // 0x81 repeats one pixel twice and 0x01 brings two raw pixels, filling the row of 4 exactly.
    // The last pixel's alpha 0 makes it a key pixel.
    file.insert(file.end(), {0x81, 1, 2, 3, 255, 0x01, 4, 5, 6, 255, 7, 8, 9, 0});
    Image picture;
    ASSERT_TRUE(Load(file, picture));
    EXPECT_EQ(picture.Row(0)[0], 0x030201u);
    EXPECT_EQ(picture.Row(0)[1], 0x030201u);
    EXPECT_EQ(picture.Row(0)[2], 0x060504u);
    EXPECT_EQ(picture.Row(0)[3], kKeyColor);
}

TEST_F(TgaFileTest, WritesTheExactFile)
{
    Image picture;
    ASSERT_TRUE(picture.Create(2, 1));
    picture.Row(0)[0] = 0xFF0000;
    picture.Row(0)[1] = 0xFF00FF;
    TgaFile file;
    ASSERT_TRUE(file.Write(FromNativePath((m_temp / "out.tga").string()), picture));
    // Descriptor 8: bottom-left origin and the 8 alpha bits every pixel's fourth byte holds.
    const Bytes expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0x20, 8,
                            0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0};
    EXPECT_EQ(ReadBack("out.tga"), expected);
}

TEST_F(TgaFileTest, SavedPicturesReadBackWithBledTransparency)
{
    Image picture;
    ASSERT_TRUE(picture.Create(12, 3));
    // A magenta field with two coloured pixels gives transparent pixels both beside colour and far
    // from it. The width of 12 leaves column 11 out of reach of the bleeding.
    picture.Fill(0xFF00FF);
    picture.Row(1)[0] = 0xFF0000;
    picture.Row(0)[1] = 0x123456;
    const std::wstring path = FromNativePath((m_temp / "round.TGA").string());
    ASSERT_TRUE(picture.SaveFile(path));
    Image back;
    ASSERT_TRUE(back.LoadFile(path));
    // The bled colours don't show after loading, because alpha 0 turns those pixels back into the
    // key colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(back.Row(y)[x], picture.Row(y)[x]) << x << "," << y;
    const Bytes bytes = ReadBack("round.TGA");
    // Bottom row first: (1, 2) lies next to the red pixel at (0, 1); (11, 2) is far from colour.
    const uint8_t* next = &bytes[18 + (0 * 12 + 1) * 4];
    // Alpha stays 0 while the red byte has taken some of the neighbour's colour. The far pixel
    // stays zero in all four bytes.
    EXPECT_EQ(next[3], 0);
    EXPECT_GT(next[2], 0);
    const uint8_t* far = &bytes[18 + (0 * 12 + 11) * 4];
    EXPECT_EQ(Bytes(far, far + 4), Bytes(4, 0));
}

TEST_F(TgaFileTest, RefusesSidesTheHeaderCannotHold)
{
    Image wide;
    // 65536 is the first side that does not fit in 16 bits; its low two bytes would read as width
    // 0. Write must refuse before it creates the file.
    ASSERT_TRUE(wide.Create(65536, 1));
    wide.Fill(0);
    TgaFile file;
    EXPECT_FALSE(file.Write(FromNativePath((m_temp / "wide.tga").string()), wide));
    EXPECT_FALSE(std::filesystem::exists(m_temp / "wide.tga"));
}

} // namespace
} // namespace retoucher
