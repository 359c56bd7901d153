#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/tests/HostilePictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

struct HostileCase
{
    const char* name;
    std::string bytes;
    const char* why; // what the refusal names
};

// A small PNG whose data chunk states 1.6 GB.
std::string PngWithLongChunk()
{
    std::string bytes = hostile::Png(16, 16);
    const size_t idat = bytes.find("IDAT") - 4;
    bytes.replace(idat, 4, std::string("\x64\x00\x00\x14", 4));
    return bytes;
}

// A 16 x 16 JPEG whose scan takes its DC codes from table 3, which no segment defines; the
// decoder read it from memory never set and asserted. With the AC table overflowing its code
// lengths as well.
std::string JpegNamingAMissingTable(bool overflow)
{
    std::string bytes(
        "\xff\xd8\xff\xdb\x00\x43\x00\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"
        "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"
        "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\xff"
        "\xc0\x00\x0b\x08\x00\x10\x00\x10\x01\x01\x11\x00\xff\xc4\x00\x1f\x00\x00\x00\x00\x0c\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\xff\xc4\x00"
        "\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xda\x00\x08\x01"
        "\x01\x30\x00\x3f\x00\xb7\xfe\x9a\x02\x57\xe9\xa0\x3f\xff\xd9",
        159);
    if (overflow)
        bytes[0x7a] = 3; // three codes of one bit
    return bytes;
}

std::vector<HostileCase> HostileFiles()
{
    return {{"png_16384", hostile::Png(16384, 16384), "PNG states 16384 x 16384"},
            {"png_long_chunk", PngWithLongChunk(), "PNG of 16 x 16 has a chunk reaching past its"},
            {"jpeg_16384", hostile::Jpeg(16384, 16384), "JPEG states 16384 x 16384"},
            {"bmp_header_only", hostile::Bmp(768, 12542), "BMP states 768 x 12542"},
            {"gif_16384", hostile::Gif(16384, 16384), "GIF states 16384 x 16384"},
            {"jpeg_missing_table", JpegNamingAMissingTable(false), "JPEG of 16 x 16 names a coding table"},
            {"jpeg_overflowing_table", JpegNamingAMissingTable(true), "JPEG of 16 x 16 names a coding table"}};
}

// The data segment may grow this much from here; beyond it every allocation fails (and the
// address sanitizer ends the process).
void LimitGrowth(size_t bytes)
{
    long dataKb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmData: %ld kB", &dataKb) == 1)
                break;
        std::fclose(status);
    }
    const rlimit limit{rlim_t(dataKb) * 1024 + bytes, rlim_t(dataKb) * 1024 + bytes};
    setrlimit(RLIMIT_DATA, &limit);
}

std::vector<uint8_t> Solid(uint32_t w, uint32_t h, uint32_t rgba)
{
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], &rgba, 4);
    return pixels;
}

} // namespace

TEST(TexKitHostile, StatedSizeBeyondTheBytesIsRefusedWithAReason)
{
    for (const HostileCase& c : HostileFiles()) {
        SCOPED_TRACE(c.name);
        texkit::Metadata meta;
        EXPECT_FALSE(texkit::GetMetadataFromWICMemory(c.bytes.data(), c.bytes.size(), meta));
        EXPECT_NE(std::strstr(texkit::LastRefusal(), c.why), nullptr) << texkit::LastRefusal();
        texkit::ScratchImage image;
        EXPECT_FALSE(texkit::LoadFromWICMemory(c.bytes.data(), c.bytes.size(), image));
        EXPECT_TRUE(image.Empty());
        EXPECT_NE(std::strstr(texkit::LastRefusal(), c.why), nullptr) << texkit::LastRefusal();
    }
    // A header-only TGA says why as well.
    std::string tga(18, '\0');
    tga[2] = 2, tga[12] = char(0x00), tga[13] = char(0x40), tga[14] = char(0x00), tga[15] = char(0x40), tga[16] = 32;
    texkit::ScratchImage image;
    EXPECT_FALSE(texkit::LoadFromTGAMemory(tga.data(), tga.size(), image));
    EXPECT_NE(std::strstr(texkit::LastRefusal(), "TGA states 16384 x 16384"), nullptr) << texkit::LastRefusal();
}

TEST(TexKitHostile, RefusalAllocatesNothingLarge)
{
    EXPECT_EXIT(
        {
            LimitGrowth(size_t(64) << 20);
            // Refused for the stated reason, not for a failed allocation.
            bool allRefused = true;
            for (const HostileCase& c : HostileFiles()) {
                texkit::ScratchImage image;
                allRefused = !texkit::LoadFromWICMemory(c.bytes.data(), c.bytes.size(), image) &&
                             *texkit::LastRefusal() && allRefused;
            }
            std::_Exit(allRefused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TexKitHostile, DenseButHonestPicturesStillDecode)
{
    // Highly compressible pictures sit far below each format's densest coding; a refusal
    // message stays empty after a success.
    const struct
    {
        texkit::Container container;
        uint32_t w, h;
    } cases[] = {{texkit::Container::Png, 1024, 1024},
                 {texkit::Container::Jpeg, 512, 512},
                 {texkit::Container::Bmp, 3, 5}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> pixels = Solid(c.w, c.h, 0xFF336699u);
        texkit::Image source{c.w, c.h, texkit::kR8G8B8A8, size_t(c.w) * 4, size_t(c.w) * 4 * c.h,
                             const_cast<uint8_t*>(pixels.data())};
        std::vector<uint8_t> file;
        ASSERT_TRUE(texkit::SaveToMemory(source, c.container, file));
        texkit::ScratchImage image;
        EXPECT_TRUE(texkit::LoadFromWICMemory(file.data(), file.size(), image)) << int(c.container);
        EXPECT_EQ(image.GetMetadata().width, c.w);
        EXPECT_STREQ(texkit::LastRefusal(), "");
    }
    // The BMP's last row cut by one byte is no longer backed by the file.
    const std::vector<uint8_t> pixels = Solid(3, 5, 0xFF000000u);
    texkit::Image source{3, 5, texkit::kR8G8B8A8, 12, 60, const_cast<uint8_t*>(pixels.data())};
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(texkit::SaveToMemory(source, texkit::Container::Bmp, bmp));
    texkit::ScratchImage image;
    EXPECT_FALSE(texkit::LoadFromWICMemory(bmp.data(), bmp.size() - 1, image));
    EXPECT_NE(std::strstr(texkit::LastRefusal(), "BMP states 3 x 5"), nullptr);
    // A small GIF (a 1 x 1 frame on a 4 x 4 screen) is fine.
    const std::string gif = hostile::Gif(4, 4);
    EXPECT_TRUE(texkit::LoadFromWICMemory(gif.data(), gif.size(), image)) << texkit::LastRefusal();
    EXPECT_EQ(image.GetMetadata().width, 4u);
}
