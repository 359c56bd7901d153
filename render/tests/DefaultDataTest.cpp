// The pictures of the default-texture table and the default model, as shipped in data/: every
// one must be there and load, or the program draws the magenta checker (or stops) instead.
#include "render/DefaultTextures.h"
#include "render/DdsPicture.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/tests/ModelTestSupport.h"
#include "render/tests/TextureFixture.h"

#include <algorithm>
#include <set>

namespace {

// "data\ui\roamcam\icon_cut.dds" -> "ui/roamcam/icon_cut.dds"
std::string BelowData(const wchar_t* tablePath)
{
    std::string relative = WideToUtf8(tablePath);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative.substr(relative.find('/') + 1);
}

class DefaultTexturesData : public TextureFixture
{
};

class DefaultModelData : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        DataFoldersFor().WriteProgramFile("data/default/default.bfm",
                                          DataFolders::ReadFile(SourceDataFolder() / "default/default.bfm"));
    }
};

} // namespace

TEST_F(DefaultTexturesData, EveryTablePictureIsShippedAndLoadsAsItself)
{
    std::set<std::string> files;
    for (int id = 0; id < DefaultTextures::kCount; ++id) {
        const std::string relative = BelowData(DefaultTextures::Path(id));
        const std::filesystem::path source = SourceDataFolder() / relative;
        ASSERT_TRUE(std::filesystem::is_regular_file(source)) << id << " " << relative;
        files.insert(relative);
        Write("data/" + relative, DataFolders::ReadFile(source));

        Texture texture(DefaultTextures::Path(id), DefaultTextures::Flags(id));
        texture.Load();
        EXPECT_TRUE(texture.flags & kTexLoaded) << id << " " << relative; // not the checker in its place
        EXPECT_GT(texture.width, 0u) << id;
        EXPECT_GT(texture.height, 0u) << id;
        // Small pictures: the table is loaded whole by every run of the program.
        EXPECT_LE(std::filesystem::file_size(source), 65536u) << relative;
    }
    EXPECT_EQ(files.size(), 44u); // 46 ids; the empty picture and the solid line type serve twice
}

TEST_F(DefaultTexturesData, PicturesReadOnTheProcessorKeepTheirPixels)
{
    // The height painter reads the raw noise's first channel; it must vary, or roughening is flat.
    Write("data/default/noise_raw.dds", DataFolders::ReadFile(SourceDataFolder() / "default/noise_raw.dds"));
    Texture noise(DefaultTextures::Path(DefaultTextures::kNoiseRaw), DefaultTextures::Flags(DefaultTextures::kNoiseRaw));
    noise.Load();
    size_t pitch = 0;
    const uint8_t* pixels = noise.Pixels(&pitch);
    ASSERT_NE(pixels, nullptr);
    uint8_t low = 255, high = 0;
    for (uint32_t y = 0; y < noise.height; ++y)
        for (uint32_t x = 0; x < noise.width; ++x) {
            low = std::min(low, pixels[y * pitch + x * 4]);
            high = std::max(high, pixels[y * pitch + x * 4]);
        }
    EXPECT_GT(high - low, 96);

    // The preview backdrop is read by the sky's own reader: uncompressed RGBA of one face.
    DdsPicture backdrop;
    ASSERT_TRUE(ReadDdsPicture(FromNativePath((SourceDataFolder() / "default/previewback.dds").string()), backdrop));
    EXPECT_EQ(backdrop.faces, 1u);
    EXPECT_EQ(backdrop.pixels.size(), size_t(backdrop.width) * backdrop.height);
}

TEST_F(DefaultModelData, TheDefaultModelLoadsAndStandsInForAMissingOne)
{
    Model fallback(L"data\\default\\default.bfm");
    ASSERT_TRUE(fallback.Load());
    EXPECT_TRUE(fallback.flags & Model::Loaded);
    ASSERT_NE(fallback.Root(), nullptr);
    EXPECT_GT(fallback.Root()->CountMeshes(), 0);
    const Box3& b = fallback.GetBounds();
    EXPECT_NEAR(b.minY, 0, 1e-4f); // stands on the ground
    EXPECT_NEAR(b.maxY, 12, 1e-4f);
    EXPECT_NEAR(b.minX, -6, 1e-4f);
    EXPECT_NEAR(b.maxZ, 6, 1e-4f);

    Model missing(L"data\\trees\\gone.bfm");
    EXPECT_TRUE(missing.Load());
    EXPECT_FALSE(missing.flags & Model::Loaded);
    EXPECT_EQ(missing.Root()->name, L"default");
    EXPECT_GT(missing.Root()->CountMeshes(), 0);
}
