/*
 * Writes small pictures into a temporary program folder, turns them into bitmaps or exported files
 * through the texture code, and compares single pixels. The program's resource managers run for
 * the length of each test, since the bitmaps draw on the textures those managers share. Pixel
 * expectations also pin the channel order, which differs between a texture and a bitmap.
 */
#include "app/App.h"
#include "app/tests/ProgramHostScope.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "core/Bitmap.h"
#include "core/ImageFiles.h"
#include "render/Texture.h"
#include "render/TextureExport.h"
#include "render/TextureSpec.h"
#include "render/tests/TextureFixture.h"

namespace {

// The program's managers and its answers for pictures over the test's program folder.
class TextureBitmapTest : public TextureFixture
{
protected:
    void SetUp() override
    {
        // The folders come first and the managers second; TearDown undoes the steps in reverse, so
        // the program folder outlives the managers that read from it.
        TextureFixture::SetUp();
        App::CreateResourceManagers();
        m_program = std::make_unique<ProgramHostScope>();
    }
    void TearDown() override
    {
        m_program.reset();
        App::DestroyResourceManagers();
        TextureFixture::TearDown();
    }

private:
    std::unique_ptr<ProgramHostScope> m_program;
};

} // namespace

TEST_F(TextureBitmapTest, BitmapsFromTexturesWithMaskAndDisabledForm)
{
    Write("data/ui/icon.png", Encode(MakePicture(6, 4, [](uint32_t x, uint32_t) {
                                         return x < 3 ? 0xFF2040C0u : 0x10FFFFFFu; // half almost clear
                                     }),
                                     texkit::Container::Png));
    std::unique_ptr<Bitmap> mask, disabled;
    Bitmap icon(L"data\\ui\\icon.png", &mask, &disabled);
    ASSERT_EQ(icon.Width(), 6);
    // The source word 0xFF2040C0 has red C0 in its lowest byte. A bitmap word has blue there, so
    // the two outer colour bytes change places.
    EXPECT_EQ(icon.Pixel(0, 0), 0xFFC04020u); // blue-first
    EXPECT_EQ(icon.Pixel(5, 0), 0xFF000000u); // alpha below 32 turns black
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Pixel(0, 1), 0xFFFFFFFFu);
    // The mask's grey is the source alpha itself: 0x10 in each colour channel here, and FF over
    // the opaque half.
    EXPECT_EQ(mask->Pixel(5, 1), 0xFF101010u); // the mask itself is opaque grey
    ASSERT_NE(disabled, nullptr);
    // Equal channels are the whole requirement; the exact shade is left open.
    const uint32_t grey = disabled->Pixel(1, 2);
    EXPECT_EQ(grey & 255, grey >> 8 & 255);
    EXPECT_EQ(grey & 255, grey >> 16 & 255);
    // The same texture serves every bitmap of the path.
    EXPECT_EQ(App::Resources()->Textures().Count(), 1u);
    // The path differs from the first only in letter case, so the count must stay at 1.
    Bitmap again(L"DATA\\UI\\ICON.PNG", nullptr, nullptr);
    EXPECT_EQ(App::Resources()->Textures().Count(), 1u);
}

TEST_F(TextureBitmapTest, PictureFilesWithoutTheDefaultStandIn)
{
    Write("data/ui/photo.png", Encode(MakePicture(20, 10, [](uint32_t, uint32_t) { return 0xFF808080u; }),
                                      texkit::Container::Png));
    // Zero for both sizes asks for the picture's own size, here 20 x 10.
    const DrawBitmap own = LoadBitmapFile(L"data\\ui\\photo.png", 0, 0);
    EXPECT_EQ(own.Width(), 20);
    // The fixture has put the default picture in place, so a null result shows that it was not
    // used.
    EXPECT_TRUE(LoadBitmapFile(L"data\\ui\\none.png", 0, 0).IsNull());
    EXPECT_TRUE(LogContains("Texture data\\ui\\none.png not found"));
}

TEST_F(TextureBitmapTest, ExportWritesTheAdjustedPicture)
{
    Write("data/tex/grey.png", Encode(MakePicture(4, 4, [](uint32_t, uint32_t) { return 0xFF808080u; }),
                                      texkit::Container::Png));
    TextureSpec spec;
    spec.brightness = 20;
    const std::wstring target = Folders().Program() + L"out\\grey.png";
    ASSERT_TRUE(ExportTextureImage(target, L"data\\tex\\grey.png", &spec));
    const std::string bytes = DataFolders::ReadFile(NativePath(target));
    texkit::ScratchImage back;
    ASSERT_TRUE(texkit::LoadFromWICMemory(bytes.data(), bytes.size(), back));
    // Brightness 20 adds 20 / 100 * 0.35 * 255 = 17.85, truncated to 17, so grey 128 becomes 145.
    // PNG is lossless, which allows the exact comparison.
    EXPECT_EQ(back.GetPixels()[0], 128 + 17);
    EXPECT_FALSE(ExportTextureImage(Folders().Program() + L"out\\none.png", L"data\\tex\\none.png", nullptr));
}
