// Picture files read through the toolkit's decoders: what a header or a chunk states is bounded
// before the decoder allocates it, and honest pictures with the same kinds of chunks still load.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/PngEncode.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/tests/HostilePictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The largest the address space has been, in bytes: an allocation the decoder never fills still
// counts.
long long PeakAddressSpace()
{
    long long kb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmPeak: %lld kB", &kb) == 1)
                break;
        std::fclose(status);
    }
    return kb * 1024;
}

// A 4 x 4 PNG of the encoder, with a text chunk of the given stated length put in after its
// header chunk; the stated length is not checked against the body.
std::string PngWithText(uint32_t statedLength, const std::string& body)
{
    DrawBitmap picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.SetPixel(x, y, 0xFF336699u);
    std::vector<uint8_t> png;
    EXPECT_TRUE(EncodePng(picture, png));
    std::string bytes(png.begin(), png.end());
    std::string chunk;
    hostile::Put32Be(chunk, statedLength);
    const std::string typed = "tEXt" + body;
    chunk += typed;
    hostile::Put32Be(chunk, hostile::Crc32(typed));
    bytes.insert(8 + 25, chunk); // after the signature and the 25 bytes of the header chunk
    return bytes;
}

// An icon file holding one PNG picture.
std::string IconOf(const std::string& png)
{
    std::string out;
    hostile::Put16Le(out, 0);
    hostile::Put16Le(out, 1);
    hostile::Put16Le(out, 1);
    out += std::string("\x04\x04\x00\x00", 4);
    hostile::Put16Le(out, 1);
    hostile::Put16Le(out, 32);
    hostile::Put32Le(out, uint32_t(png.size()));
    hostile::Put32Le(out, 22);
    return out + png;
}

class DrawBitmapLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char name[] = "/tmp/sodwick-drawbitmap.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_folder = name;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path m_folder;
};

} // namespace

TEST_F(DrawBitmapLoad, ChunksReachingPastTheFileAreRefusedBeforeTheDecoderAllocatesThem)
{
    // A text chunk whose length field reads "tEXt" (1,950,701,684 bytes) in a file of a few
    // hundred: the PNG decoder allocated that much before reading the chunk.
    const std::string text = "Title" + std::string(1, '\0') + "An icon";
    const std::string png = PngWithText(0x74455874u, text);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {{"a PNG", png}, {"the PNG inside an icon file", IconOf(png)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("picture.png", c.bytes);
        EXPECT_EXIT(
            {
                const long long before = PeakAddressSpace();
                DrawBitmap picture;
                const bool loaded = picture.Load(path);
                const bool grew = PeakAddressSpace() - before > (256ll << 20);
                const bool said =
                    std::strstr(texkit::LastRefusal(), "has a chunk reaching past its") != nullptr;
                std::fprintf(stderr, "loaded %d, grew %d, refusal '%s'\n", loaded, grew,
                             texkit::LastRefusal());
                std::_Exit(!loaded && !grew && said ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(DrawBitmapLoad, HonestPicturesWithTheSameChunksStillLoad)
{
    const std::string text = "Title" + std::string(1, '\0') + "An icon";
    const std::string png = PngWithText(uint32_t(text.size()), text);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {{"a PNG with a text chunk", png}, {"an icon file holding it", IconOf(png)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawBitmap picture;
        ASSERT_TRUE(picture.Load(Write("honest.png", c.bytes))) << texkit::LastRefusal();
        EXPECT_EQ(picture.Width(), 4);
        EXPECT_EQ(picture.Height(), 4);
        EXPECT_EQ(picture.Pixel(2, 2) & 0xFFFFFFu, 0x336699u);
        EXPECT_STREQ(texkit::LastRefusal(), "");
    }
}
