// A GPU picture read back into a CPU image: its pixels as they were, or with every alpha forced
// to 255, whatever order the texture keeps its channels in.
#include "render/tests/DeviceFixture.h"

#include "platform/texkit/TexImage.h"
#include "render/TextureUpload.h"

#include <cstring>

namespace {

class TextureReadBack : public DeviceFixture
{
};

TEST_F(TextureReadBack, PixelsComeBackAndTheOpaqueFlagFillsTheAlpha)
{
    // 3 x 2 pixels, red in the lowest byte; the middle column transparent.
    const uint32_t rgba[6] = {0xFF0000FFu, 0x00112233u, 0x80FF8040u,
                              0xFF00FF00u, 0x00000000u, 0x40FFFFFFu};
    struct Case
    {
        uint32_t format;
        gpu::Format gpuFormat;
    };
    for (const Case c : {Case{texkit::kR8G8B8A8, gpu::Format::R8G8B8A8_Unorm},
                         Case{texkit::kB8G8R8A8, gpu::Format::B8G8R8A8_Unorm}}) {
        texkit::ScratchImage source;
        ASSERT_TRUE(source.Initialize2D(c.format, 3, 2, 1, 1));
        for (int i = 0; i < 6; ++i) {
            uint32_t p = rgba[i];
            if (c.format == texkit::kB8G8R8A8)
                p = (p & 0xFF00FF00u) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
            std::memcpy(source.GetPixels() + 4 * i, &p, 4);
        }
        gpu::Texture2D* texture = nullptr;
        ASSERT_EQ(UploadImages({&source}, c.gpuFormat, gpu::Usage::Default, 0, 0, &texture),
                  gpu::kOk);
        for (const bool opaque : {false, true}) {
            texkit::ScratchImage read;
            ASSERT_TRUE(ReadBackTexture(texture, read, opaque)) << c.format;
            ASSERT_EQ(read.GetMetadata().format, uint32_t(texkit::kR8G8B8A8));
            ASSERT_EQ(read.GetPixelsSize(), 24u);
            for (int i = 0; i < 6; ++i) {
                uint32_t p = 0;
                std::memcpy(&p, read.GetPixels() + 4 * i, 4);
                EXPECT_EQ(p, opaque ? (rgba[i] | 0xFF000000u) : rgba[i])
                    << c.format << " " << opaque << " " << i;
            }
        }
        texture->Release();
    }
}

} // namespace
