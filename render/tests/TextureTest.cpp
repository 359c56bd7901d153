/*
 * Follows a texture on the CPU side, from its reference to pixels ready for upload: generated
 * colours, resizing, compression choice, tints, cube faces and the texture file format. Most tests
 * write a file, load a Texture by name and check its fields or single pixels; kTexLoaded tells a
 * real load from the default picture. Damaged input has to end in that default, never in a failed
 * load without pixels. The last test goes through a resource manager to check sharing and release.
 */
#include "render/Texture.h"

#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "core/ResourceRef.h"

#include "platform/texkit/TexImage.h"
#include "render/TextureFile.h"
#include "render/TextureSpec.h"
#include "render/tests/TextureFixture.h"

#include "platform/texkit/tests/HostilePictures.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kOpaqueRed = 0xFF0000FFu;

// Reads one pixel of the top level. The pitch is in bytes and a pixel takes 4, so this fits only
// uncompressed 32-bit formats, not block-compressed ones.
uint32_t PixelAt(const Texture& t, uint32_t x, uint32_t y)
{
    size_t pitch = 0;
    const uint8_t* p = t.Pixels(&pitch);
    uint32_t v = 0;
    std::memcpy(&v, p + y * pitch + x * 4, 4);
    return v;
}

// A picture whose pixels tell where they are: red x, green y, opaque; alpha where asked.
texkit::ScratchImage Pattern(uint32_t w, uint32_t h, uint8_t alpha = 255)
{
    return MakePicture(w, h, [=](uint32_t x, uint32_t y) {
        // Coordinates wrap at 256 and blue is fixed at 0x40. Pixel (299, 199) has red 299 & 255 =
        // 0x2B and green 0xC7, which gives 0xFF40C72B.
        return uint32_t(x & 255) | uint32_t(y & 255) << 8 | 0x400000u | uint32_t(alpha) << 24;
    });
}

class TextureTest : public TextureFixture
{
protected:
    // Creates the texture directly, without a manager, so each call is a separate object that
    // reads its file anew. It also returns a texture that fell back to the default, so callers
    // check kTexLoaded where that matters.
    std::unique_ptr<Texture> Load(const std::wstring& name, uint32_t flags = 0)
    {
        auto t = std::make_unique<Texture>(name, flags);
        t->Load();
        return t;
    }
};

} // namespace

TEST_F(TextureTest, SolidColourAndGradientAreGenerated)
{
    auto solid = Load(L"*0*C4278190335");
    EXPECT_EQ(solid->kind, 0);
    // The load sets these bits itself; no flags were passed in.
    EXPECT_EQ(solid->flags & 0x5u, 0x5u);
    EXPECT_EQ(solid->width, 32u);
    EXPECT_EQ(solid->format, texkit::kR8G8B8A8); // never compressed
    EXPECT_EQ(solid->mipLevels, 6);
    EXPECT_EQ(PixelAt(*solid, 7, 9), kOpaqueRed);

    auto gradient = Load(L"*1*C4278190080*C4294967295");
    EXPECT_EQ(gradient->kind, 1);
    EXPECT_EQ(gradient->width, 256u);
    // The gradient runs from left to right: the start colour at x = 0, the end colour at x = 255.
    EXPECT_EQ(PixelAt(*gradient, 0, 5), 0xFF000000u);
    EXPECT_EQ(PixelAt(*gradient, 255, 5), 0xFFFFFFFFu);
}

// Pictures become power-of-two block-compressed chains; the logical size stays as authored.
TEST_F(TextureTest, PicturesArePreparedForTheGpu)
{
    Write("data/tex/wide.jpg", Encode(Pattern(300, 200), texkit::Container::Jpeg));
    // Alpha 248 still counts as opaque and 247 does not; the formats checked below, BC1 and BC3,
    // pin that border.
    Write("data/tex/opaque.png", Encode(Pattern(8, 8, 248), texkit::Container::Png));
    texkit::ScratchImage oneClear = Pattern(8, 8);
    // Byte 3 is the alpha of the first pixel. A single pixel below the border is enough to change
    // the format of the whole picture.
    oneClear.GetPixels()[3] = 247;
    Write("data/tex/clear.png", Encode(oneClear, texkit::Container::Png));
    Write("data/tex/tiny.png", Encode(Pattern(2, 2), texkit::Container::Png));

    auto jpeg = Load(L"data\\tex\\wide.jpg");
    EXPECT_TRUE(jpeg->flags & kTexLoaded);
    EXPECT_EQ(jpeg->width, 512u);
    EXPECT_EQ(jpeg->height, 256u);
    EXPECT_EQ(jpeg->mipLevels, 10);
    EXPECT_EQ(jpeg->format, texkit::kBC1);
    EXPECT_EQ(jpeg->logicalWidth, 300u);
    EXPECT_EQ(jpeg->logicalHeight, 200u);
    // The aspect comes from the authored 300 / 200, not from the stored 512 / 256.
    EXPECT_FLOAT_EQ(jpeg->aspect, 1.5f);

    EXPECT_EQ(Load(L"data\\tex\\opaque.png")->format, texkit::kBC1);
    EXPECT_EQ(Load(L"data\\tex\\clear.png")->format, texkit::kBC3);
    // The normal-map flag overrides the choice by alpha: the same file gives BC5 instead of BC1.
    EXPECT_EQ(Load(L"data\\tex\\opaque.png", kTexNormalMap)->format, texkit::kBC5);
    auto tiny = Load(L"data\\tex\\tiny.png");
    // A 2 x 2 picture grows to 4 x 4, the size of one compressed block.
    EXPECT_EQ(tiny->width, 4u);
    EXPECT_EQ(tiny->height, 4u);
}

TEST_F(TextureTest, PaddingCentresThePicture)
{
    Write("data/tex/wide.png", Encode(Pattern(300, 200), texkit::Container::Png));
    // The picture is kept at its size and framed, not stretched. Its corner is at ((512 - 300) /
    // 2, (256 - 200) / 2) = (106, 28), so column 105 is still border.
    auto padded = Load(L"data\\tex\\wide.png", kTexPadToPow2 | kTexAsIs);
    EXPECT_EQ(padded->width, 512u);
    EXPECT_EQ(padded->height, 256u);
    EXPECT_EQ(padded->logicalWidth, 300u);
    EXPECT_EQ(padded->logicalHeight, 200u);
    EXPECT_EQ(PixelAt(*padded, 105, 28), 0u); // transparent black around
    EXPECT_EQ(PixelAt(*padded, 106, 28), 0xFF400000u);
    EXPECT_EQ(PixelAt(*padded, 106 + 299, 28 + 199), 0xFF40C72Bu);
}

TEST_F(TextureTest, CubeMapLoadedAsTextureKeepsItsFifthFace)
{
    texkit::ScratchImage cube;
    ASSERT_TRUE(cube.InitializeCube(texkit::kR8G8B8A8, 4, 4, 1, 1));
    // Every face gets its own byte value: 1, 11, 21, 31, 41, 51.
    for (uint32_t face = 0; face < 6; ++face)
        std::memset(cube.GetImage(0, face)->pixels, int(10 * face + 1), cube.GetImage(0, face)->slicePitch);
    Write("data/tex/cube.dds", EncodeDds(cube));
    auto t = Load(L"data\\tex\\cube.dds", kTexCpuOnly);
    // 0x29 is 41, the fill of face index 4.
    EXPECT_EQ(PixelAt(*t, 1, 1), 0x29292929u);
}

TEST_F(TextureTest, MissingPictureFallsBackUntilItExists)
{
    auto t = Load(L"data\\tex\\later.png", kTexCpuOnly);
    EXPECT_FALSE(t->flags & kTexLoaded);
    EXPECT_TRUE(LogContains("Texture data\\tex\\later.png not found, loading data\\default\\default.dds"));
    EXPECT_EQ(t->width, 32u); // the default picture
    Write("data/tex/later.png", Encode(Pattern(16, 8), texkit::Container::Png));
    // Loading the same object again retries the file, so a picture that turns up later replaces
    // the default without a new texture.
    t->Load();
    EXPECT_TRUE(t->flags & kTexLoaded);
    EXPECT_EQ(t->width, 16u);
}

TEST_F(TextureTest, HostileHeadersAreRefusedWithTheReasonLogged)
{
    const struct
    {
        const char* file;
        std::string bytes;
        const char* why;
    } cases[] = {{"data/tex/huge.png", hostile::Png(16384, 16384),
                  "Picture data\\tex\\huge.png refused: PNG states 16384 x 16384 pixels, more than its"},
                 {"data/tex/huge.jpg", hostile::Jpeg(16384, 16384),
                  "Picture data\\tex\\huge.jpg refused: JPEG states 16384 x 16384 pixels, more than its"},
                 {"data/tex/tall.bmp", hostile::Bmp(768, 12542),
                  "Picture data\\tex\\tall.bmp refused: BMP states 768 x 12542 pixels, more than its 87 bytes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.bytes);
        std::wstring name(c.file, c.file + std::strlen(c.file));
        // Files are written with forward slashes, but the log line quotes the reference as given,
        // with backslashes.
        std::replace(name.begin(), name.end(), L'/', L'\\');
        auto t = Load(name, kTexCpuOnly);
        // On failure the whole log is printed, which shows the reason that was given instead.
        EXPECT_TRUE(LogContains(c.why)) << WideToUtf8(ReadLogText());
        EXPECT_FALSE(t->flags & kTexLoaded);
        EXPECT_EQ(t->width, 32u); // the default picture stands in
    }
}

TEST_F(TextureTest, AdjustmentsAndNameTintRecolour)
{
    Write("data/tex/grey.png", Encode(MakePicture(4, 4, [](uint32_t, uint32_t) { return 0xFF808080u; }), texkit::Container::Png));
    Write("data/tex/grey.jpg", Encode(MakePicture(4, 4, [](uint32_t, uint32_t) { return 0xFF808080u; }), texkit::Container::Jpeg));
    auto brighter = Load(L"data\\tex\\grey.png*2*20*0*0*0*0", kTexCpuOnly);
    // Only the red byte is compared; grey 128 becomes 145.
    EXPECT_EQ(PixelAt(*brighter, 0, 0) & 255, 128u + 17u); // 20 / 100 * 0.35 * 255, truncated
    // No file of this name was written. The loader takes grey.jpg beside it and multiplies it by
    // the tag FF0000, so red stays and green and blue vanish.
    auto tinted = Load(L"data\\tex\\grey_$TFF0000.jpg", kTexCpuOnly);
    EXPECT_TRUE(tinted->flags & kTexLoaded);
    // JPEG is lossy, so red may be a few steps away from 128.
    EXPECT_NEAR(double(PixelAt(*tinted, 1, 1) & 255), 128, 3);
    EXPECT_EQ(PixelAt(*tinted, 1, 1) >> 8 & 0xFFFF, 0u); // green and blue multiplied by 0
}

// A new house's siding names a tinted picture that no disk holds: the loader makes it from the
// shipped base picture beside it, each channel multiplied by the tag's a5, b8 and c6 over 255.
TEST_F(TextureTest, TheShippedSidingIsMadeFromItsBasePicture)
{
    // The base picture is copied from the source data folder; the tinted name is never written.
    Write("data/building/wall2/lap.jpg", DataFolders::ReadFile(SourceDataFolder() / "building/wall2/lap.jpg"));
    auto siding = Load(L"data\\building\\wall2\\lap_$Ta5b8c6.jpg", kTexCpuOnly);
    ASSERT_TRUE(siding->flags & kTexLoaded) << "the siding is its own picture, not the default one";
    auto base = Load(L"data\\building\\wall2\\lap.jpg", kTexCpuOnly);
    ASSERT_TRUE(base->flags & kTexLoaded);
    ASSERT_EQ(siding->width, base->width);
    ASSERT_EQ(siding->height, base->height);
    const uint32_t tint[3] = {0xa5, 0xb8, 0xc6};
    uint32_t worst = 0;
    for (uint32_t y = 0; y < base->height; ++y)
        for (uint32_t x = 0; x < base->width; ++x)
            for (int c = 0; c < 3; ++c) {
                // Integer arithmetic truncates: a red of 200 with tint 0xa5 = 165 gives 200 * 165
                // / 255 = 129.
                const uint32_t expected = (PixelAt(*base, x, y) >> (8 * c) & 255) * tint[c] / 255;
                const uint32_t seen = PixelAt(*siding, x, y) >> (8 * c) & 255;
                // The values are unsigned, so the smaller is subtracted from the larger. Keeping
                // only the worst difference gives one message instead of one for every pixel.
                worst = std::max(worst, seen > expected ? seen - expected : expected - seen);
            }
    // One step of difference is allowed, which covers rounding instead of truncating.
    EXPECT_LE(worst, 1u) << "every pixel the base's times the tint";
}

// Texture files made by our own writer: levels as pictures, alpha as runs.
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Builds a complete texture file in memory with one PNG for each level and, when alpha is set, one
// chunk of alpha runs for each level.
std::vector<uint8_t> BftOf(uint32_t w, uint32_t h, uint32_t levels, bool alpha, uint32_t logicalW, uint32_t logicalH)
{
    TextureFileContent c;
    c.logicalWidth = logicalW;
    c.logicalHeight = logicalH;
    c.storedWidth = w;
    c.storedHeight = h;
    c.hasAlpha = alpha;
    for (uint32_t i = 0; i < levels; ++i) {
        // Halving stops at 1, so long thin pictures keep a valid size in their last levels.
        const uint32_t lw = std::max(1u, w >> i), lh = std::max(1u, h >> i);
        c.levels.push_back(Bytes(Encode(Pattern(lw, lh), texkit::Container::Png)));
        if (alpha) {
            std::vector<uint8_t> a(size_t(lw) * lh);
            // Every seventh pixel is clear, every other third one is 100 and the rest are opaque.
            // The decoding test repeats this formula, so the two have to change together.
            for (size_t k = 0; k < a.size(); ++k)
                a[k] = k % 7 == 0 ? 0 : (k % 3 == 0 ? 100 : 255);
            c.alphaChunks.push_back(EncodeAlphaRuns(a.data(), lw, lh));
        }
    }
    std::vector<uint8_t> out;
    EXPECT_TRUE(EncodeTextureFile(c, out));
    return out;
}

// Overwrites four bytes at a byte offset in the file; at + 4 must not go past its end.
void Patch32(std::vector<uint8_t>& f, size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); }

} // namespace

TEST_F(TextureTest, TextureFileDecodesToTheSamePixels)
{
    const std::vector<uint8_t> file = BftOf(16, 8, 3, true, 16, 8);
    texkit::ScratchImage image;
    TextureFileImage info;
    ASSERT_TRUE(DecodeTextureFile(file.data(), file.size(), image, &info));
    ASSERT_EQ(image.GetMetadata().mipLevels, 3u);
    EXPECT_TRUE(info.hasAlpha);
    for (uint32_t level = 0; level < 3; ++level) {
        const texkit::Image* im = image.GetImage(level, 0);
        const texkit::ScratchImage want = Pattern(im->width, im->height);
        for (uint32_t k = 0; k < im->width * im->height; ++k) {
            const uint8_t a = k % 7 == 0 ? 0 : (k % 3 == 0 ? 100 : 255);
            uint32_t got, expected;
            std::memcpy(&got, im->pixels + k * 4, 4);
            std::memcpy(&expected, want.GetPixels() + k * 4, 4);
            // Colour comes from the level's PNG and alpha from the runs: the 255 that Pattern
            // stored is replaced.
            ASSERT_EQ(got, (expected & 0xFFFFFFu) | uint32_t(a) << 24) << level << " " << k;
        }
    }
    // Loaded as a texture: size fields from the file, its alpha flag, no resizing needed.
    Write("data/tex/levels.bft", std::string(file.begin(), file.end()));
    auto t = Load(L"data\\tex\\levels.bft");
    EXPECT_TRUE(t->flags & kTexLoaded);
    EXPECT_TRUE(t->flags & kTexHasAlpha);
    EXPECT_EQ(t->format, texkit::kBC3);
    // The file's own 3 levels are kept; a full chain for 16 x 8 would have 5.
    EXPECT_EQ(t->mipLevels, 3);
}

// Counts beyond the tables, chunks past the end and oversized level pictures are refused: the
// default picture is used.
TEST_F(TextureTest, UnsoundTextureFilesFallBack)
{
    const std::vector<uint8_t> good = BftOf(16, 8, 2, true, 16, 8);
    std::vector<std::vector<uint8_t>> bad(5, good);
    // The patches use fixed byte offsets, so a change of the file header has to be carried over
    // here. Each copy is damaged in one place only, so that every check is tested by itself.
    Patch32(bad[0], 24, 15);                     // 15 levels
    bad[1][28] = 3;                              // 3 alpha chunks for 2 levels
    Patch32(bad[2], 36, uint32_t(good.size()));  // level 0 reaches past the end
    Patch32(bad[3], 16, 8);                      // level pictures larger than their levels
    Patch32(bad[4], 24, 0);                      // no level at all
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        texkit::ScratchImage image;
        EXPECT_FALSE(DecodeTextureFile(bad[i].data(), bad[i].size(), image, nullptr));
        Write("data/tex/bad.bft", std::string(bad[i].begin(), bad[i].end()));
        auto t = Load(L"data\\tex\\bad.bft", kTexCpuOnly);
        // The decoder's refusal has to reach the texture as well: no loaded flag and the 32-pixel
        // default.
        EXPECT_FALSE(t->flags & kTexLoaded);
        EXPECT_EQ(t->width, 32u);
    }
}

TEST(TextureFileRuns, RunsEndWithTheirRow)
{
    // Row 0: 12 literals, then a run of 10 that only has 4 pixels left; row 1: one literal.
    const std::vector<uint8_t> chunk = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 255, 10, 0, 200, 9};
    std::vector<uint8_t> rgba(16 * 2 * 4, 0);
    // The rows are 64 bytes apart, 16 pixels of 4 bytes. Only every fourth byte, the alpha, is
    // written.
    ASSERT_TRUE(DecodeAlphaRuns(chunk.data(), chunk.size(), rgba.data(), 16, 2, 64));
    EXPECT_EQ(rgba[11 * 4 + 3], 7);
    EXPECT_EQ(rgba[12 * 4 + 3], 200);
    EXPECT_EQ(rgba[15 * 4 + 3], 200);
    EXPECT_EQ(rgba[64 + 3], 9);
    // The chunk ends after one pixel of row 1, and the rest of that row keeps what it held.
    EXPECT_EQ(rgba[64 + 4 + 3], 0);
    // A run of 17 is longer than the whole row of 16 and is refused, while the run of 10 above was
    // merely cut short.
    const uint8_t tooLong[] = {255, 17, 0, 1};
    EXPECT_FALSE(DecodeAlphaRuns(tooLong, 4, rgba.data(), 16, 2, 64));
}

// One texture per picture whatever the letter case or form of its path, held while referenced,
// loaded again in place on request.
TEST_F(TextureTest, SharedByNameAndReleasedBySweep)
{
    Write("data/tex/brick.png", Encode(Pattern(8, 8), texkit::Container::Png));
    ResMgr textures;
    Texture* first = LoadTextureResource(textures, L"Data\\Tex\\Brick.PNG", kTexCpuOnly);
    // An absolute path with forward slashes is reduced to the same key as the relative one.
    Texture* second = LoadTextureResource(textures, Folders().Program() + L"data/tex/brick.png", kTexCpuOnly);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->flags & kTexLoaded);
    Write("data/tex/brick.png", Encode(Pattern(16, 8), texkit::Container::Png));
    // The reload fills the existing object, so pointers held elsewhere stay valid and see the new
    // 16-pixel width.
    EXPECT_EQ(LoadTextureResource(textures, L"data\\tex\\brick.png", kTexCpuOnly | kTexReload), first);
    EXPECT_EQ(first->width, 16u);
    {
        // Loading alone does not hold a texture; the reference does, and it keeps the texture
        // through the sweep.
        ResourceRef holder(first);
        textures.Purge();
        EXPECT_EQ(textures.Find(L"data\\tex\\BRICK.png"), first);
    }
    // The holder is gone, so this sweep frees the texture, and first and second must not be used
    // afterwards.
    textures.Purge();
    EXPECT_EQ(textures.Find(L"data\\tex\\brick.png"), nullptr);
}
