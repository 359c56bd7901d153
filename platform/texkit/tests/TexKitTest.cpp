#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using namespace texkit;

namespace {

// An RGBA8 picture whose pixels differ: red follows x, green y, blue both, alpha a step.
ScratchImage Gradient(uint32_t w, uint32_t h, uint32_t items = 1, bool cube = false)
{
    ScratchImage image;
    if (cube)
        EXPECT_TRUE(image.InitializeCube(kR8G8B8A8, w, h, items / 6, 1));
    else
        EXPECT_TRUE(image.Initialize2D(kR8G8B8A8, w, h, items, 1));
    for (size_t i = 0; i < image.GetImageCount(); ++i) {
        const Image& im = image.GetImages()[i];
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                uint8_t* p = im.pixels + y * im.rowPitch + x * 4;
                p[0] = uint8_t(x * 255 / (w > 1 ? w - 1 : 1));
                p[1] = uint8_t(y * 255 / (h > 1 ? h - 1 : 1));
                p[2] = uint8_t((x + y + i * 10) & 255);
                p[3] = x < w / 2 ? 255 : 64;
            }
    }
    return image;
}

} // namespace

// Each format the renderer stores round trips through our writer and reader unchanged.
TEST(TexKitDds, FormatsRoundTrip)
{
    struct Case
    {
        uint32_t format;
        uint32_t items;
        bool cube;
    };
    const Case cases[] = {{kR8G8B8A8, 1, false},          {kB8G8R8A8, 1, false}, {kBC1, 1, false},
                          {kBC3, 1, false},               {kBC5, 1, false},      {kR11G11B10Float, 6, true},
                          {kR16G16B16A16Float, 1, false}, {kR8, 1, false},       {kR32G32B32A32Float, 1, false},
                          {kR8G8B8A8, 6, true},           {kBC1, 6, true},       {kR8G8B8A8Srgb, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ScratchImage source = Gradient(16, c.cube ? 16 : 8, c.items, c.cube), converted, chain;
        if (IsCompressed(c.format))
            ASSERT_TRUE(Compress(source, c.format, 0.5f, converted));
        else
            ASSERT_TRUE(Convert(source, c.format, 0, 0.5f, converted));
        ASSERT_TRUE(c.format == kBC1 || c.format == kBC3 || c.format == kBC5 || GenerateMipMaps(converted, kFilterTriangle, 0, chain));
        const ScratchImage& written = chain.Empty() ? converted : chain;
        std::vector<uint8_t> file;
        ASSERT_TRUE(SaveToDDSMemory(written, file));
        ScratchImage read;
        ASSERT_TRUE(LoadFromDDSMemory(file.data(), file.size(), 0, read));
        EXPECT_EQ(read.GetMetadata().format, c.format);
        EXPECT_EQ(read.GetMetadata().mipLevels, written.GetMetadata().mipLevels);
        EXPECT_EQ(read.GetMetadata().arraySize, c.items);
        EXPECT_EQ(read.GetMetadata().cube, c.cube);
        ASSERT_EQ(read.GetPixelsSize(), written.GetPixelsSize());
        EXPECT_EQ(std::memcmp(read.GetImages()[0].pixels, written.GetImages()[0].pixels, read.GetPixelsSize()), 0);
    }
}

TEST(TexKitDds, ForceRgbSwapsBgra)
{
    ScratchImage source = Gradient(4, 4), bgra;
    ASSERT_TRUE(Convert(source, kB8G8R8A8, 0, 0.5f, bgra));
    std::vector<uint8_t> file;
    ASSERT_TRUE(SaveToDDSMemory(bgra, file));
    ScratchImage read;
    ASSERT_TRUE(LoadFromDDSMemory(file.data(), file.size(), kDdsForceRgb, read));
    EXPECT_EQ(read.GetMetadata().format, kR8G8B8A8);
    EXPECT_EQ(std::memcmp(read.GetPixels(), source.GetPixels(), source.GetPixelsSize()), 0);
}

// Cut short, inflated sizes, or more levels than the size has: refused, never read past the end.
TEST(TexKitDds, MalformedFilesRefused)
{
    ScratchImage source = Gradient(8, 8);
    std::vector<uint8_t> file;
    ASSERT_TRUE(SaveToDDSMemory(source, file));
    ScratchImage read;
    for (size_t cut : {size_t(0), size_t(3), size_t(100), file.size() - 1}) {
        std::vector<uint8_t> part(file.begin(), file.begin() + cut);
        EXPECT_FALSE(LoadFromDDSMemory(part.data(), part.size(), 0, read)) << cut;
    }
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> f = file;
        std::memcpy(&f[at], &value, 4);
        return f;
    };
    for (const auto& f : {patched(12, 1u << 20), patched(16, 0), patched(28, 9), patched(28, 200)})
        EXPECT_FALSE(LoadFromDDSMemory(f.data(), f.size(), 0, read));
    EXPECT_TRUE(read.Empty());
}

// The TGA origin is descriptor bit 5: clear, the rows are stored bottom row first; set, top row
// first. A file of each, with a red row stored first and a blue one after it, and the kit's own
// TGA read back by the rule rather than by its reader.
TEST(TexKitCodecs, TgaRowsFollowTheOriginBit)
{
    for (const uint8_t descriptor : {uint8_t(0x00), uint8_t(0x20)}) {
        const std::vector<uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 24,
                                           descriptor, 0, 0, 255, 255, 0, 0};
        ScratchImage read;
        ASSERT_TRUE(LoadFromTGAMemory(file.data(), file.size(), read));
        const uint8_t* top = read.GetImages()[0].pixels;
        const uint8_t* bottom = top + read.GetImages()[0].rowPitch;
        const bool topFirst = descriptor & 0x20;
        EXPECT_EQ(top[0], topFirst ? 255 : 0) << int(descriptor);
        EXPECT_EQ(top[2], topFirst ? 0 : 255) << int(descriptor);
        EXPECT_EQ(bottom[0], topFirst ? 0 : 255) << int(descriptor);
    }
    const ScratchImage source = Gradient(5, 3);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SaveToMemory(source.GetImages()[0], Container::Tga, bytes));
    ASSERT_GT(bytes.size(), 18u);
    // The first pixel stored, uncompressed or as a run-length packet's first, is the bottom-left
    // one when bit 5 is clear and the top-left one when it is set (blue, green, red, alpha).
    const Image& im = source.GetImages()[0];
    const uint8_t* expected = bytes[17] & 0x20 ? im.pixels : im.pixels + 2 * im.rowPitch;
    const uint8_t* first = bytes.data() + 18 + bytes[0] + (bytes[2] & 8 ? 1 : 0);
    EXPECT_EQ(first[0], expected[2]);
    EXPECT_EQ(first[1], expected[1]);
    EXPECT_EQ(first[2], expected[0]);
}

// A BMP of palette indices, run-length coded: a file header, a 40-byte header stating the
// coding, a palette of four colours and the codes, rows bottom row first.
std::vector<uint8_t> RleBmp(int32_t width, int32_t height, int bits, const std::vector<uint8_t>& codes)
{
    std::vector<uint8_t> f(54 + 16);
    auto put32 = [&f](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = uint8_t(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, uint32_t(f.size() + codes.size()));
    put32(10, 54 + 16);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    f[26] = 1;
    f[28] = uint8_t(bits);
    put32(30, bits == 8 ? 1 : 2);
    put32(34, uint32_t(codes.size()));
    put32(46, 4);
    // Blue, green, red, unused: black, red, green, blue.
    const uint8_t palette[16] = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
    std::memcpy(&f[54], palette, 16);
    f.insert(f.end(), codes.begin(), codes.end());
    return f;
}

// Each pixel of a decoded picture as a letter: K black, R red, G green, B blue, ? other; rows
// from the top, joined by '/'.
std::string Letters(const ScratchImage& image)
{
    const Image& im = image.GetImages()[0];
    std::string out;
    for (uint32_t y = 0; y < im.height; ++y) {
        if (y)
            out += '/';
        for (uint32_t x = 0; x < im.width; ++x) {
            const uint8_t* p = im.pixels + y * im.rowPitch + 4 * x;
            out += p[3] != 255 ? '?'
                   : p[0] == 0 && p[1] == 0 && p[2] == 0 ? 'K'
                   : p[0] == 255 && p[1] == 0 && p[2] == 0 ? 'R'
                   : p[0] == 0 && p[1] == 255 && p[2] == 0 ? 'G'
                   : p[0] == 0 && p[1] == 0 && p[2] == 255 ? 'B'
                                                            : '?';
        }
    }
    return out;
}

TEST(TexKitCodecs, RunLengthCodedBmpsAreRead)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
        const char* letters; // empty: refused
    } cases[] = {
        // RLE8: a run of 3 reds and a literal green, blue, green (padded to 4 bytes), end of line;
        // then a run of 2 blues and the end of the picture (the rest black).
        {"8 bits", RleBmp(6, 2, 8, {3, 1, 0, 3, 2, 3, 2, 0, 0, 0, 2, 3, 0, 1}), "BBKKKK/RRRGBG"},
        // A jump of 2 right and 1 up from the start, then one red.
        {"8 bits, a jump", RleBmp(4, 2, 8, {0, 2, 2, 1, 1, 1, 0, 1}), "KKRK/KKKK"},
        // A run longer than the row is cut at its end.
        {"8 bits, a long run", RleBmp(3, 1, 8, {9, 2, 0, 1}), "GGG"},
        // RLE4: a run of 5 alternating red and green (nibbles 1, 2), end of line; a literal of 3
        // (blue, red, blue: bytes 0x31 0x30, padded to 2) and the end.
        {"4 bits", RleBmp(5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x31, 0x30, 0, 1}), "BRBKK/RGRGR"},
        {"codes cut short", RleBmp(4, 2, 8, {2, 1, 0}), ""},
        {"literal cut short", RleBmp(4, 1, 8, {0, 4, 1, 1}), ""},
        {"top-down rows", RleBmp(2, -1, 8, {2, 1, 0, 1}), ""},
        {"4 bits stated with RLE8", RleBmp(2, 1, 4, {2, 1, 0, 1}), ""},
        // A few bytes stating 16000 x 16000 pixels.
        {"more pixels than codes", RleBmp(16000, 16000, 8, {0, 1}), ""},
    };
    cases[7].file[30] = 1;
    for (const Case& c : cases) {
        ScratchImage read;
        Metadata meta;
        const bool known = GetMetadataFromWICMemory(c.file.data(), c.file.size(), meta);
        const bool decoded = LoadFromWICMemory(c.file.data(), c.file.size(), read);
        if (!*c.letters) {
            EXPECT_FALSE(decoded) << c.what;
            continue;
        }
        ASSERT_TRUE(known && decoded) << c.what << ": " << LastRefusal();
        EXPECT_EQ(Letters(read), c.letters) << c.what;
    }
}

TEST(TexKitCodecs, TgaPngBmpRoundTrip)
{
    ScratchImage source = Gradient(13, 7);
    for (Container c : {Container::Tga, Container::Png, Container::Bmp}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(SaveToMemory(source.GetImages()[0], c, bytes));
        ScratchImage read;
        const bool tga = c == Container::Tga;
        ASSERT_TRUE(tga ? LoadFromTGAMemory(bytes.data(), bytes.size(), read)
                        : LoadFromWICMemory(bytes.data(), bytes.size(), read));
        // Each decoder reads its own formats only.
        EXPECT_FALSE(tga ? LoadFromWICMemory(bytes.data(), bytes.size(), read)
                         : LoadFromTGAMemory(bytes.data(), bytes.size(), read));
        ASSERT_TRUE(tga ? LoadFromTGAMemory(bytes.data(), bytes.size(), read)
                        : LoadFromWICMemory(bytes.data(), bytes.size(), read));
        ASSERT_EQ(read.GetMetadata().width, 13u);
        if (c == Container::Bmp) // no alpha in a BMP written by stb
            continue;
        EXPECT_EQ(std::memcmp(read.GetPixels(), source.GetPixels(), source.GetPixelsSize()), 0);
    }
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(SaveToMemory(source.GetImages()[0], Container::Jpeg, jpeg));
    // TIFF: a baseline file of RGB, uncompressed, after its header and directory; the first
    // pixel's colour as the source has it, the alpha left out.
    std::vector<uint8_t> tiff;
    ASSERT_TRUE(SaveToMemory(source.GetImages()[0], Container::Tiff, tiff));
    const Metadata meta = source.GetMetadata();
    ASSERT_EQ(tiff.size(), 8u + 2 + 13 * 12 + 4 + 6 + 16 + size_t(meta.width) * meta.height * 3);
    EXPECT_EQ(std::memcmp(tiff.data(), "II*\0", 4), 0);
    EXPECT_EQ(tiff[18] | tiff[19] << 8, int(meta.width));
    EXPECT_EQ(tiff[30] | tiff[31] << 8, int(meta.height));
    EXPECT_EQ(std::memcmp(tiff.data() + tiff.size() - size_t(meta.width) * meta.height * 3, source.GetPixels(), 3), 0);
}

// A triangle reduction averages what it covers; the chain runs down to 1 x 1.
TEST(TexKitOps, ResizeAndMipChain)
{
    ScratchImage checker;
    ASSERT_TRUE(checker.Initialize2D(kR8G8B8A8, 8, 8, 1, 1));
    for (uint32_t i = 0; i < 64; ++i)
        std::memset(checker.GetPixels() + i * 4, ((i % 8) + (i / 8)) % 2 ? 255 : 0, 4);
    ScratchImage small;
    ASSERT_TRUE(Resize(checker.GetImages()[0], 2, 2, kFilterTriangle, small));
    for (size_t i = 0; i < small.GetPixelsSize(); ++i)
        EXPECT_NEAR(small.GetPixels()[i], 128, 12);
    ScratchImage chain;
    ASSERT_TRUE(GenerateMipMaps(Gradient(300, 200), kFilterTriangle | kFilterSeparateAlpha, 0, chain));
    EXPECT_EQ(chain.GetMetadata().mipLevels, 9u);
    EXPECT_EQ(chain.GetImage(8, 0)->width, 1u);
    ScratchImage big;
    ASSERT_TRUE(Resize(checker.GetImages()[0], 16, 4, kFilterTriangle, big));
    EXPECT_EQ(big.GetImages()[0].width, 16u);
}

// A halving's pixel is made of the four source pixels its tent reaches (2i-1 to 2i+2), nothing
// beyond: an infinite source pixel 5 of a float picture makes pixels 2 and 3 infinite and leaves
// the others, pixel 1 beside it included, at 0, along a row and down a column.
TEST(TexKitOps, HalvingReadsOnlyWhatItsFilterReaches)
{
    for (const bool column : {false, true}) {
        SCOPED_TRACE(column ? "column" : "row");
        ScratchImage source;
        ASSERT_TRUE(source.Initialize2D(kR32G32B32A32Float, column ? 1 : 16, column ? 16 : 1, 1, 1));
        std::memset(source.GetPixels(), 0, source.GetPixelsSize());
        const float inf = std::numeric_limits<float>::infinity();
        const Image& in = source.GetImages()[0];
        std::memcpy(in.pixels + (column ? 5 * in.rowPitch : 5 * 16), &inf, sizeof inf);
        ScratchImage half;
        ASSERT_TRUE(Resize(in, column ? 1 : 8, column ? 8 : 1, kFilterTriangle, half));
        const Image& out = half.GetImages()[0];
        for (uint32_t i = 0; i < 8; ++i) {
            float red;
            std::memcpy(&red, out.pixels + (column ? i * out.rowPitch : i * 16), sizeof red);
            if (i == 2 || i == 3)
                EXPECT_EQ(red, inf) << i;
            else
                EXPECT_EQ(red, 0.0f) << i;
        }
    }
}

TEST(TexKitOps, CompressDecompressNear)
{
    ScratchImage source = Gradient(16, 16);
    for (uint32_t format : {kBC1, kBC3, kBC5}) {
        ScratchImage packed, back;
        ASSERT_TRUE(Compress(source, format, 0.5f, packed));
        ASSERT_TRUE(Decompress(packed, kR8G8B8A8, back));
        int worst = 0;
        for (size_t i = 0; i < back.GetPixelsSize(); ++i) {
            const int channel = int(i % 4);
            if (format == kBC5 && channel >= 2)
                continue;
            int want = source.GetPixels()[i];
            if (format == kBC1 && channel == 3)
                want = want < 128 ? 0 : 255;
            if (format == kBC1 && channel < 3 && source.GetPixels()[i - channel + 3] < 128)
                continue; // clear pixels of BC1 are black
            worst = std::max(worst, std::abs(int(back.GetPixels()[i]) - want));
        }
        EXPECT_LE(worst, 40) << format; // a block holds colours along one line only
    }
}

// Block compression is done by the calling thread and the bands it starts, which end with it:
// no pool of idle worker threads is left behind (they spun for processor time after each call).
TEST(TexKitOps, CompressionLeavesNoWorkerThreadsBehind)
{
    const auto threads = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("Threads:", 0) == 0)
                return std::stoi(line.substr(8));
        return -1;
    };
    const int before = threads();
    ASSERT_GT(before, 0);
    // Small pictures are compressed by the calling thread alone, large ones in bands.
    for (uint32_t size : {16u, 13u, 256u}) {
        ScratchImage source = Gradient(size, size);
        for (uint32_t format : {kBC1, kBC2, kBC3}) {
            ScratchImage packed, back;
            ASSERT_TRUE(Compress(source, format, 0.5f, packed));
            ASSERT_TRUE(Decompress(packed, kR8G8B8A8, back));
            EXPECT_EQ(threads(), before) << size << " format " << format;
            // The last pixel, in a block partly outside the picture, keeps its colour (BC1 makes
            // it clear and black: its alpha is below the threshold).
            if (format == kBC1)
                continue;
            const Image& in = source.GetImages()[0];
            const Image& out = back.GetImages()[0];
            const size_t last = size_t(size - 1) * in.rowPitch + (size - 1) * 4;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(out.pixels[size_t(size - 1) * out.rowPitch + (size - 1) * 4 + c], in.pixels[last + c], 40)
                    << size << " format " << format;
        }
    }
}

TEST(TexKitOps, ConvertFloatFormats)
{
    ScratchImage source = Gradient(8, 2), packed, back;
    for (uint32_t format : {kR11G11B10Float, kR16G16B16A16Float}) {
        ASSERT_TRUE(Convert(source, format, 0, 0.5f, packed));
        ASSERT_TRUE(Convert(packed, kR8G8B8A8, 0, 0.5f, back));
        for (size_t i = 0; i < back.GetPixelsSize(); ++i) {
            if (format == kR11G11B10Float && i % 4 == 3)
                continue; // no alpha in the packed format
            EXPECT_NEAR(back.GetPixels()[i], source.GetPixels()[i], 2) << format << " " << i;
        }
    }
}
