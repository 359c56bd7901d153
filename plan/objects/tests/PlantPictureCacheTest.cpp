// The plant label's picture of a plant model: rendered from above as a symbol picture, cut to
// the square around what was drawn, kept as a 1024 x 1024 DDS in the user's cache folder.
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "plan/objects/CadPlantLabel.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/ProgramFolderFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class PlantPictureCacheTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        std::filesystem::copy(ShaderSourceFolder() / ".." / "plant", Home().Path() / "data" / "plant",
                              std::filesystem::copy_options::recursive);
    }
};

} // namespace

TEST_F(PlantPictureCacheTest, APlantModelsPictureIsCentredInItsSquare)
{
    CadPlantLabel label;
    label.Path = L"data\\plant\\Maple.bfm";
    const std::wstring cache = CustomDataFolder() + L"plant_label\\cache\\Maple.dds";
    RemoveFile(cache);
    ASSERT_TRUE(label.CreatePictureCache(cache));

    std::ifstream in(NativePath(cache), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    texkit::ScratchImage picture;
    ASSERT_TRUE(texkit::LoadFromDDSMemory(bytes.data(), bytes.size(), 0, picture));
    const texkit::Image& image = picture.GetImages()[0];
    EXPECT_EQ(image.width, 1024u);
    EXPECT_EQ(image.height, 1024u);
    EXPECT_EQ(image.format, texkit::kB8G8R8A8);

    // The rectangle of what is not transparent: the plant's longer side spans the square (the
    // square's side is that side), the shorter one is centred with clear margins.
    int left = 1024, top = 1024, right = -1, bottom = -1;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            if (image.pixels[size_t(y) * image.rowPitch + size_t(x) * 4 + 3] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "the plant is drawn";
    const int width = right - left + 1, height = bottom - top + 1;
    EXPECT_GE(std::max(width, height), 1016);
    EXPECT_LE(std::abs((left + right) - 1023), 8) << "centred across";
    EXPECT_LE(std::abs((top + bottom) - 1023), 8) << "centred down";
    // The plant's middle is seen, not only its outline.
    EXPECT_NE(image.pixels[size_t(512) * image.rowPitch + 512 * 4 + 3], 0);

    // An existing picture is never made again.
    const auto written = std::filesystem::last_write_time(NativePath(cache));
    EXPECT_EQ(label.GetPictureCachePath(), cache);
    EXPECT_EQ(std::filesystem::last_write_time(NativePath(cache)), written);
}
