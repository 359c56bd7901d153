/*
 * Checks how the terrain turns its settings and a picture path into texture transforms and detail
 * textures. The fixture installs a design host whose LoadTexture makes textures from the path
 * alone, so the tests compare names and need no image files. Those textures live in one static map
 * that outlasts each test, so a path gives the same pointer for the whole run. TearDown releases
 * the default textures while that host is still installed, and only then removes it.
 */
#include "objects/tests/FakeDesignHost.h"
#include "render/DefaultTextures.h"
#include "render/Texture.h"
#include "terrain/tests/TerrainFixture.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

// Textures made by name without pictures, recorded per load.
std::map<std::wstring, std::unique_ptr<Texture>>& Loaded()
{
    static std::map<std::wstring, std::unique_ptr<Texture>> loaded;
    return loaded;
}

// The map lookup makes an empty slot for a new path, which is then filled. A later request for the
// path returns the first texture and ignores its own flags.
Texture* FakeLoad(const std::wstring& path, uint32_t flags)
{
    auto& slot = Loaded()[path];
    if (!slot) {
        slot = std::make_unique<Texture>(path, flags);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "#FF8000" gets kind 0, "data\\terrain\\grass.jpg" gets kind 2.
        slot->kind = path.rfind(L"#", 0) == 0 ? 0 : 2;  // "#..." stands for a solid colour
    }
    return slot.get();
}

class TerrainTextures : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        texturesHost = std::make_unique<ScopedHost<DesignHost>>(textures);
    }
    void TearDown() override
    {
        DefaultTextures::ReleaseAll();
        texturesHost.reset();
    }
    struct FakeTextures : FakeDesignHost
    {
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return FakeLoad(path, flags); }
    } textures;
    // Declared after the host it refers to, so it is destroyed first even if TearDown has not
    // reset it.
    std::unique_ptr<ScopedHost<DesignHost>> texturesHost;
};

// Multiplies a row vector by the matrix, with the translation in elements 12 and 13. The third
// component is left at 0 because only the two texture coordinates are compared.
Vec3 Apply(const Mat4& m, const Vec3& p)
{
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13], 0};
}

}  // namespace

TEST_F(TerrainTextures, TransformsRepeatByMaterialSizeAndAngle)
{
    for (float angle : {0.0f, 30.0f}) {
        settings->TerrainMaterialSize = 48;
        settings->TerrainMaterialAngle = angle;
        terrain.SetTexture(nullptr);
        const float a = angle * 3.14159265f / 180;
        const Vec3 p{100, 7, 40};
        const Vec3 small = Apply(terrain.GetSmallTextureTransform(), p);
        // At angle 0 the point gives 100 / 48 = 2.083 across and -40 / 48 = -0.833 down. Its
        // height of 7 appears in neither formula, so the ground's relief must not shift the
        // picture.
        EXPECT_NEAR(small.x, (p.x * std::cos(a) - p.z * std::sin(a)) / 48, 1e-4);
        EXPECT_NEAR(small.y, -(p.x * std::sin(a) + p.z * std::cos(a)) / 48, 1e-4);
        const Vec3 large = Apply(terrain.GetLargeTextureTransform(), p);
        // The large picture repeats every 48 * 33.333332 = 1600 units.
        EXPECT_NEAR(large.x, small.x / 33.333332f, 1e-5);
    }
}

TEST_F(TerrainTextures, DetailPicturesFollowTheSettings)
{
    EXPECT_EQ(Terrain::NearDetailPath(L"data\\terrain\\grass.jpg"), L"data\\terrain\\detail\\grass~d.jpg");
    terrain.ReplacePicture(L"data\\terrain\\grass.jpg");
    ASSERT_NE(terrain.GetBaseTexture(), nullptr);
    // No detail file here: the picture itself stands in.
    EXPECT_EQ(terrain.GetDetailTexture()->name, L"data\\terrain\\grass.jpg");
    EXPECT_EQ(terrain.GetFarDetailTexture()->name, L"data\\terrain\\detail\\far_detail.jpg");
    EXPECT_EQ(terrain.GetTexturePath(), "data\\terrain\\grass.jpg");

    settings->AddTerrainNearDetail = false;
    settings->AddTerrainFarDetail = false;
    terrain.LoadPicture(L"data\\terrain\\grass.jpg");
    EXPECT_EQ(terrain.GetDetailTexture()->name, L"data\\default\\default_empty.dds");
    EXPECT_EQ(terrain.GetFarDetailTexture()->name, L"data\\default\\default_empty.dds");

    // A solid colour has no detail, whatever the settings say.
    settings->AddTerrainNearDetail = true;
    settings->AddTerrainFarDetail = true;
    terrain.ReplacePicture(L"#FF8000");
    EXPECT_EQ(terrain.GetDetailTexture()->name, L"data\\default\\default_empty.dds");
    EXPECT_EQ(terrain.GetFarDetailTexture()->name, L"data\\default\\default_empty.dds");

    // The same picture again, in another letter case, changes nothing.
    terrain.ReplacePicture(L"data\\terrain\\grass.jpg");
    // Clears what the call above may have marked, so that a bit found below can come only from the
    // second call.
    terrain.ClearChangeMask();
    terrain.ReplacePicture(L"DATA\\Terrain\\GRASS.JPG");
    EXPECT_EQ(terrain.GetChangeMask(), 0u);
}

TEST_F(TerrainTextures, SelectingTheGroundIsRefused)
{
    terrain.Select(true);
    EXPECT_FALSE(terrain.IsSelected());
    // Starts at a value other than the expected 0, which proves that the call writes it.
    int nameId = -1;
    EXPECT_TRUE(terrain.GetDescription(nameId).empty());
    EXPECT_EQ(nameId, 0);
    // Only a change under the ground concerns it, never the wider bands.
    EXPECT_EQ(terrain.GetChangeReach(), 1);
}
