// Icons of the large strip as textures: colours and mask carried over, indices outside the strip
// refused.
#include "app/IconTexture.h"
#include "render/Texture.h"
#include "render/tests/DeviceFixture.h"
#include "ui/UiIconStrips.h"

namespace {

class IconTextureTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        App::CreateResourceManagers();
        saved = IconStrips();
    }
    void TearDown() override
    {
        IconStrips() = saved;
        App::DestroyResourceManagers();
        DeviceFixture::TearDown();
    }
    UiIconStrips saved;
};

} // namespace

TEST_F(IconTextureTest, TheIconsColoursAndMaskBecomeTheTexture)
{
    UiIconStrips& strips = IconStrips();
    strips.largeSize = 32;
    strips.large = DrawBitmap(96, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            // Icon 1: opaque orange in its top half, clear below; icons 0 and 2 opaque blue.
            const bool icon1 = x >= 32 && x < 64;
            strips.large.SetPixel(x, y, !icon1 ? 0xFF0000FFu : y < 16 ? 0xFFFF8000u : 0x00000000u);
        }
    Texture* texture = CreateIconTexture(1);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->view, nullptr);
    gpu::Texture2D* t = texture->view->GetTexture();
    ASSERT_EQ(t->Desc().width, 32u);
    ASSERT_EQ(t->Desc().height, 32u);
    const std::vector<uint32_t> pixels = Read<uint32_t>(t);
    EXPECT_TRUE(NearRgba(pixels[5 * 32 + 7], 255, 128, 0, 255));
    EXPECT_EQ(pixels[20 * 32 + 7] >> 24, 0u);           // the mask's clear part
    EXPECT_TRUE(NearRgba(pixels[0], 255, 128, 0, 255)); // nothing of the neighbouring icon

    for (int outside : {-1, 3, 100})
        EXPECT_EQ(CreateIconTexture(outside), nullptr) << outside;
}
