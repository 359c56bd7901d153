// The plan symbol of a model plant rendered on a headless device: a cube seen from above fills
// the middle and leaves the corners clear, and two plants of one file render it once.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "plants/PlantInstance.h"
#include "plants/PlantItems.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSymbolCache.h"
#include "plants/tests/FakePlantHost.h"
#include "plants/tests/PlantTestSupport.h"
#include "render/Part.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The program's render on the test's device, counted.
struct CountedTopView : FakePlantHost
{
    bool RenderTopView(const PlantInstance& instance, uint32_t side, std::vector<uint32_t>& pixels) override
    {
        ++renders;
        return RenderPlantTopView(instance, side, pixels);
    }
    int renders = 0;
};

class PlantTopViewTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The symbol cache goes below the test's own home.
        Home().UseAsHome();
        App::InitDefaultFolders();
        // Its models hold device resources: gone before the device.
        m_models = std::make_unique<PlantModelDb>();
        PlantModelDb::SetInstance(m_models.get());
        CreateAllShaders();
    }
    void TearDown() override
    {
        ReleasePlantTopView();
        PlantModelDb::SetInstance(nullptr);
        m_models.reset();
        ProgramFolderFixture::TearDown();
    }
    std::unique_ptr<PlantModelDb> m_models;
    // A green cube plant of the given file.
    std::unique_ptr<PlantInstance> Cube(const std::wstring& path)
    {
        auto plant = std::make_unique<PlantInstance>(path, 120.0f, 4u);
        GiveBoxVariant(*plant, 10, 10);
        const float green[4] = {0.2f, 0.8f, 0.2f, 1};
        ModelMeshPtr mesh = MakeCubeMesh(green);
        plant->GetModel()->Root()->AddMeshes({mesh.release()});
        plant->GetModel()->MarkChanged();
        return plant;
    }
};

TEST_F(PlantTopViewTest, CubeFromAboveFillsTheMiddleAndTwoPlantsRenderItOnce)
{
    const auto plant = Cube(L"data\\plant\\Cube.bfm");
    const uint32_t side = 256;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(RenderPlantTopView(*plant, side, pixels));
    ASSERT_EQ(pixels.size(), size_t(side) * side);
    const auto coloured = [](uint32_t p) { return (p & 0x00FFFFFFu) != 0; };
    EXPECT_TRUE(coloured(pixels[side / 2 * side + side / 2]));
    const uint32_t centre = pixels[side / 2 * side + side / 2];
    EXPECT_GT(int(centre >> 8 & 255), int(centre & 255) + 40) << std::hex << centre;
    for (size_t corner : {size_t(0), size_t(side - 1), size_t(side) * (side - 1), size_t(side) * side - 1})
        EXPECT_FALSE(coloured(pixels[corner])) << corner << ": " << std::hex << pixels[corner];

    std::vector<uint32_t> symbol;
    MakeSymbolImage(pixels, side, symbol);
    ASSERT_EQ(symbol.size(), 1024u * 1024u);
    EXPECT_EQ(symbol[512 * 1024 + 512] >> 24, 255u);
    EXPECT_EQ(symbol[0] >> 24, 0u);

    // Two plants of one file: the symbol is rendered once and cached.
    CountedTopView counted;
    ScopedHost<PlantHost> guard(counted);
    const std::wstring path = L"data\\plant\\TopViewCube.bfm";
    const std::wstring cached = ResolvePath(L"Custom Data\\" + PlantSymbolCache::CacheName(path, 4, 0));
    ASSERT_TRUE(NativePath(cached).string().starts_with(Home().Path().string())) << NativePath(cached);
    std::error_code ec;
    std::filesystem::remove(NativePath(cached), ec);
    const auto first = Cube(path), second = Cube(path);
    PlantSymbolCache::Instance().GetSymbol(*first, 4, nullptr);
    PlantSymbolCache::Instance().GetSymbol(*second, 4, nullptr);
    EXPECT_EQ(counted.renders, 1);
    // A DDS of 1024 x 1024 (height, then width, after the magic and the header size).
    std::ifstream dds(NativePath(cached), std::ios::binary);
    ASSERT_TRUE(dds.good()) << NativePath(cached);
    char header[20] = {};
    dds.read(header, sizeof header);
    uint32_t height = 0, width = 0;
    std::memcpy(&height, header + 12, 4);
    std::memcpy(&width, header + 16, 4);
    EXPECT_EQ(height, 1024u);
    EXPECT_EQ(width, 1024u);
    dds.close();
    std::filesystem::remove(NativePath(cached), ec);
}

} // namespace
