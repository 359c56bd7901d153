/*
 * Loads picture files all the way into GPU textures and checks the descriptions of what was
 * created: format, size, level count and array size. Files are written to a temporary folder,
 * loaded through a resource manager or an array builder, and inspected through the resulting view.
 * Failures are checked as well, by the returned pointer and by the line left in the log. Resources
 * that hold GPU objects have to be gone before the device fixture is torn down.
 */
#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/texkit/TexOps.h"
#include "render/CubeTexture.h"
#include "render/Texture.h"
#include "render/tests/DeviceFixture.h"
#include "render/TextureViews.h"
#include "render/tests/TextureFixture.h"

#include <cstring>

namespace {

// Builds on the device fixture, not on TextureFixture, so it sets up the folders and the default
// pictures itself. The tests borrow only the free picture helpers from that header.
class TextureGpuTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        m_folders = std::make_unique<DataFolders>();
        App::OpenLogFile(); // in the folders' home, where the log is read back from
        m_lines = std::make_unique<ProgramLogLines>();
        for (const char* name : {"default.dds", "default_cube.dds"})
            m_folders->WriteProgramFile(std::string("data/default/") + name,
                                        DataFolders::ReadFile(SourceDataFolder() / "default" / name));
    }
    void TearDown() override
    {
        // The manager's textures hold GPU objects, so they go first, while the base fixture is
        // still up.
        m_textures.reset();
        m_lines.reset();
        m_folders.reset();
        DeviceFixture::TearDown();
    }
    void Write(const std::string& relative, const std::string& bytes) { m_folders->WriteProgramFile(relative, bytes); }
    // The view must not be null, so the tests assert that before calling. The reference is used
    // only while the texture lives.
    const gpu::TextureDesc& DescOf(gpu::TextureView* v) { return v->GetTexture()->Desc(); }

    std::unique_ptr<DataFolders> m_folders;
    std::unique_ptr<ProgramLogLines> m_lines;
    std::unique_ptr<ResMgr> m_textures = std::make_unique<ResMgr>();
};

texkit::ScratchImage Grey(uint32_t w, uint32_t h, uint8_t alpha = 255)
{
    // A checkerboard of 0x80 and 0x90: the lowest bit of x ^ y is 1 on every other pixel and adds
    // 0x10 to each colour. No channel overflows, so the alpha in the top byte stays as given.
    return MakePicture(w, h, [=](uint32_t x, uint32_t y) { return 0x00808080u + ((x ^ y) & 1) * 0x101010u + (uint32_t(alpha) << 24); });
}

} // namespace

// Each kind of reference loads into a GPU texture of the right format, level count and size.
TEST_F(TextureGpuTest, ReferencesBecomeGpuTextures)
{
    Write("data/tex/wide.jpg", Encode(Grey(300, 200), texkit::Container::Jpeg));
    Write("data/tex/clear.png", Encode(Grey(64, 64, 100), texkit::Container::Png));
    texkit::ScratchImage chain, packed;
    // Level count 0 asks for the full chain; 32 x 32 gives 32, 16, 8, 4, 2, 1, which are the 6
    // levels expected below. The file is thus compressed and complete before it is loaded.
    ASSERT_TRUE(texkit::GenerateMipMaps(Grey(32, 32), texkit::kFilterTriangle, 0, chain));
    ASSERT_TRUE(texkit::Compress(chain, texkit::kBC3, 0.5f, packed));
    Write("data/tex/ready.dds", EncodeDds(packed));
    struct Case
    {
        const wchar_t* name;
        uint32_t flags;
        gpu::Format format;
        uint32_t width, height, levels, logicalWidth;
    };
    // Sides are rounded up to powers of two, so 300 x 200 becomes 512 x 256, while the logical
    // width stays 300. A full chain has one level for each halving of the longer side plus one:
    // 512 gives 10, 64 gives 7. Opaque pictures end as BC1 and those with alpha as BC3; the flags
    // in the second column change the format, and 0xC also leaves a single uncompressed level.
    const Case cases[] = {
        {L"*0*C4278190335", 0, gpu::Format::R8G8B8A8_Unorm_Srgb, 32, 32, 6, 32},
        {L"*1*C4278190335*C4294967295", 0, gpu::Format::R8G8B8A8_Unorm_Srgb, 256, 256, 9, 256},
        {L"data\\tex\\wide.jpg", 0, gpu::Format::BC1_Unorm_Srgb, 512, 256, 10, 300},
        {L"data\\tex\\wide.jpg*2*10*0*0*0*0", 0x80, gpu::Format::BC1_Unorm, 512, 256, 10, 300},
        {L"data\\tex\\clear.png", 0, gpu::Format::BC3_Unorm_Srgb, 64, 64, 7, 64},
        {L"data\\tex\\clear.png", 0x180, gpu::Format::BC5_Unorm, 64, 64, 7, 64},
        {L"data\\tex\\clear.png", 0xC, gpu::Format::R8G8B8A8_Unorm_Srgb, 64, 64, 1, 64},
        {L"data\\tex\\ready.dds", 0, gpu::Format::BC3_Unorm_Srgb, 32, 32, 6, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name));
        Texture* t = LoadTextureResource(*m_textures, c.name, c.flags);
        ASSERT_NE(t->view, nullptr);
        EXPECT_EQ(t->image, nullptr); // the CPU picture is freed
        const gpu::TextureDesc& d = DescOf(t->view);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.mipLevels, c.levels);
        EXPECT_EQ(t->logicalWidth, c.logicalWidth);
        // Nothing refers to the texture, so the sweep drops it, and a later case with the same
        // path but other flags starts from a new load. Both t and d are dead after this.
        m_textures->Purge();
    }
}

TEST_F(TextureGpuTest, TextureArraysTakeOnlyMatchingPictures)
{
    Write("data/tex/a.png", Encode(Grey(16, 16), texkit::Container::Png));
    Write("data/tex/b.png", Encode(Grey(16, 16, 10), texkit::Container::Png));
    Write("data/tex/c.png", Encode(Grey(32, 16), texkit::Container::Png));
    // The slices of an array share one format. The first picture is opaque and the second has
    // alpha 10, so the array as a whole takes BC3, the format that can hold both.
    gpu::TextureView* both = CreateTextureArray({L"data\\tex\\a.png", L"data\\tex\\b.png"});
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(DescOf(both).arraySize, 2u);
    // 16 x 16 has the levels 16, 8, 4, 2 and 1.
    EXPECT_EQ(DescOf(both).mipLevels, 5u);
    EXPECT_EQ(DescOf(both).format, gpu::Format::BC3_Unorm);
    // The caller owns the returned view and has to release it.
    gpu::SafeRelease(both);
    EXPECT_EQ(CreateTextureArray({L"data\\tex\\a.png", L"data\\tex\\c.png"}), nullptr);
    EXPECT_TRUE(LogContains("Texture array: data\\tex\\c.png is 32 x 16, not 16 x 16"));
    // A missing member makes the whole array fail; no default picture takes its slot.
    EXPECT_EQ(CreateTextureArray({L"data\\tex\\a.png", L"data\\tex\\none.png"}), nullptr);
    EXPECT_TRUE(LogContains("Texture data\\tex\\none.png not found"));
}

TEST_F(TextureGpuTest, CubeFormats)
{
    texkit::ScratchImage rgba, bc1;
    // Level count 0 gives the whole chain for 8 x 8 faces, 8, 4, 2, 1, hence the 4 levels checked
    // below.
    ASSERT_TRUE(rgba.InitializeCube(texkit::kR8G8B8A8, 8, 8, 1, 0));
    // The pixel size spans all faces and levels, so one call fills the whole cube with 0x80.
    std::memset(rgba.GetPixels(), 0x80, rgba.GetPixelsSize());
    ASSERT_TRUE(texkit::Compress(rgba, texkit::kBC1, 0.5f, bc1));
    texkit::ScratchImage hdr;
    ASSERT_TRUE(texkit::Convert(rgba, texkit::kR11G11B10Float, 0, 0.5f, hdr));
    Write("data/sky/rgba.dds", EncodeDds(rgba));
    Write("data/sky/bc1.dds", EncodeDds(bc1));
    Write("data/sky/hdr.dds", EncodeDds(hdr));
    ResMgr cubes;
    struct Case
    {
        const wchar_t* name;
        uint32_t flags;
        gpu::Format format;
    };
    // With flags 2 the result is R11G11B10 whatever the file stores, even when it is
    // block-compressed. With flags 0 the RGBA8 cube keeps its layout and is read as sRGB.
    const Case cases[] = {{L"data\\sky\\rgba.dds", 2, gpu::Format::R11G11B10_Float},
                          {L"data\\sky\\rgba.dds", 0, gpu::Format::R8G8B8A8_Unorm_Srgb},
                          {L"data\\sky\\bc1.dds", 2, gpu::Format::R11G11B10_Float},
                          {L"data\\sky\\hdr.dds", 2, gpu::Format::R11G11B10_Float}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name));
        CubeTexture* cube = LoadCubeTextureResource(cubes, c.name, c.flags);
        ASSERT_NE(cube->view, nullptr);
        EXPECT_EQ(DescOf(cube->view).format, c.format);
        EXPECT_EQ(DescOf(cube->view).arraySize, 6u);
        EXPECT_EQ(DescOf(cube->view).mipLevels, 4u);
        // The same file is loaded twice with different flags, so each case has to begin with an
        // empty manager.
        cubes.Purge();
    }
}

// A cube the GPU refuses is logged with its name, and its users get the default cube.
TEST_F(TextureGpuTest, RefusedCubeGivesTheDefault)
{
    ResMgr cubes;
    auto* odd = new CubeTexture(L"data\\sky\\odd.dds", 0);
    texkit::ScratchImage notSquare;
    // Faces of 8 x 4 are valid as a CPU image, but a GPU cube needs square faces, so only the
    // creation step fails.
    ASSERT_TRUE(notSquare.InitializeCube(texkit::kR8G8B8A8, 8, 4, 1, 1));
    odd->SetImage(std::move(notSquare));
    EXPECT_FALSE(odd->CreateGpuTexture());
    EXPECT_TRUE(LogContains("Error creating cube texture data\\sky\\odd.dds"));
    // The failed cube is registered under its name, so the load below finds it there and has to
    // notice that it has no view.
    cubes.Add(odd);
    CubeTexture* given = LoadCubeTextureResource(cubes, L"data\\sky\\odd.dds", 0);
    ASSERT_NE(given, nullptr);
    // The name shows that the caller received the default cube's own object, not the odd cube with
    // a borrowed view.
    EXPECT_EQ(given->name, L"data\\default\\default_cube.dds");
    EXPECT_NE(given->view, nullptr);
    // A cube file that is missing gives the default too, under its own name.
    CubeTexture* missing = LoadCubeTextureResource(cubes, L"data\\sky\\none.dds", 0);
    EXPECT_TRUE(LogContains("data\\sky\\none.dds not found, loading data\\default\\default_cube.dds"));
    EXPECT_NE(missing->view, nullptr);
}

// Pixels read back from a GPU texture, with alpha forced when asked.
TEST_F(TextureGpuTest, CaptureFromView)
{
    gpu::Texture2D* source = nullptr;
    gpu::TextureView* view = nullptr;
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, 6, 3, &source, nullptr, &view, nullptr, true), gpu::kOk);
    Texture t(L"captured", kTexCpuOnly);
    // The test draws nothing into the texture, so its colour reads as zero, and the opaque flag
    // alone accounts for the FF alpha expected below.
    t.CaptureFromView(view, kTexCpuOnly | kTexOpaqueRead);
    ASSERT_NE(t.Pixels(), nullptr);
    // The 6 x 3 size is kept as it is, without rounding to powers of two.
    EXPECT_EQ(t.width, 6u);
    EXPECT_EQ(t.logicalHeight, 3u);
    uint32_t first;
    std::memcpy(&first, t.Pixels(), 4);
    EXPECT_EQ(first, 0xFF000000u);
    // The test owns both the view and the texture and releases each once.
    gpu::SafeRelease(view);
    gpu::SafeRelease(source);
}
