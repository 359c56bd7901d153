// The house pictures the program ships, loaded as a new house's walls load them.
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/buildings/Building.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

class HouseDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
    }

    static std::unique_ptr<Texture> Load(const std::wstring& name)
    {
        auto t = std::make_unique<Texture>(name, kTexCpuOnly);
        t->Load();
        return t;
    }
};

uint8_t Channel(const Texture& t, uint32_t x, uint32_t y, int c)
{
    size_t pitch = 0;
    const uint8_t* p = t.Pixels(&pitch);
    return p[y * pitch + x * 4 + size_t(c)];
}

} // namespace

// The wall material of a new house names a tinted picture that no disk holds: it is made from
// the base picture beside it, each channel multiplied by the tag's a5, b8 and c6 over 255.
TEST_F(HouseDataTest, TheSidingIsTheBasePictureTinted)
{
    const std::unique_ptr<Texture> siding = Load(Building::kWallTexture);
    ASSERT_TRUE(siding->flags & kTexLoaded) << "the siding is its own picture, not the default one";
    const std::unique_ptr<Texture> base = Load(L"data\\building\\wall2\\lap.jpg");
    ASSERT_TRUE(base->flags & kTexLoaded);
    ASSERT_EQ(siding->width, base->width);
    ASSERT_EQ(siding->height, base->height);
    ASSERT_NE(siding->Pixels(), nullptr);
    const int tint[3] = {0xa5, 0xb8, 0xc6};
    int worst = 0;
    for (uint32_t y = 0; y < base->height; ++y)
        for (uint32_t x = 0; x < base->width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int expected = Channel(*base, x, y, c) * tint[c] / 255;
                worst = std::max(worst, std::abs(int(Channel(*siding, x, y, c)) - expected));
            }
    EXPECT_LE(worst, 1) << "every pixel the base's times the tint";
}
