/*
 * Tests saving and tagging on real files in a fresh temporary directory. The fixture draws one
 * small gradient, which the tests save under various names, decode again with stb_image and
 * compare. Failure cases look at the directory's contents as well as the result, since a
 * half-written file left behind would also be wrong.
 */
#include "platform/image/ImageFile.h"
#include "platform/image/PanoramaTagger.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ImageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and is
        // copied to dir only afterwards.
        char pattern[] = "/tmp/image-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        pixels.resize(size_t(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
                // Red grows to 63 * 4 = 252 and green to 31 * 8 = 248, so neither wraps. The
                // gentle slope keeps JPEG's error small. A larger picture would need smaller
                // factors.
                p[0] = uint8_t(x * 4);
                p[1] = uint8_t(y * 8);
                p[2] = 200;
                p[3] = 255;
            }
    }
    void TearDown() override { fs::remove_all(dir); }

    static constexpr int kWidth = 64, kHeight = 32;
    fs::path dir;
    std::vector<uint8_t> pixels;
};

} // namespace

TEST_F(ImageFileTest, EachExtensionWritesAPictureThatReadsBack)
{
    // The capital "JPG" checks that the extension's case does not matter.
    for (const char* name : {"a.png", "a.JPG", "a.jpeg", "a.bmp", "a.tga"}) {
        const fs::path path = dir / name;
        std::string error;
        ASSERT_TRUE(image::SaveImageFile(path, pixels.data(), kWidth, kHeight, &error)) << name << ": " << error;
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels gives RGBA even from a JPEG, so the same offset fits both buffers.
        unsigned char* read = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        // A pixel in the middle, within JPEG's error.
        const size_t at = (size_t(16) * kWidth + 20) * 4;
        // At x 20, y 16 the offset is (16 * 64 + 20) * 4 = 4176, with red 80 and green 128.
        // Unequal values also expose swapped channels.
        EXPECT_NEAR(read[at], pixels[at], 8) << name;
        EXPECT_NEAR(read[at + 1], pixels[at + 1], 8) << name;
        stbi_image_free(read);
        EXPECT_FALSE(fs::exists(path.string() + ".part"));
    }
    EXPECT_EQ(image::GetWicContainerFormat(dir / "a.JPEG"), image::kJpeg);
    // No "a.dib" was ever written: the answer comes from the name alone.
    EXPECT_EQ(image::GetWicContainerFormat(dir / "a.dib"), image::kBmp);
    EXPECT_EQ(image::GetWicContainerFormat(dir / "a.tga"), image::kNoContainer);
    const fs::path dds = dir / "a.dds";
    ASSERT_TRUE(image::SaveImageFile(dds, pixels.data(), kWidth, kHeight));
    // 64 * 32 * 4 = 8192 bytes of pixels after a 128-byte header make 8320.
    EXPECT_EQ(fs::file_size(dds), 128u + pixels.size());
}

TEST_F(ImageFileTest, FailuresLeaveNothingBehind)
{
    std::string error;
    EXPECT_FALSE(image::SaveImageFile(dir / "a.xyz", pixels.data(), kWidth, kHeight, &error));
    EXPECT_FALSE(error.empty());
    // The directory "missing" does not exist, and the check at the end shows that saving does not
    // create it.
    EXPECT_FALSE(image::SaveImageFile(dir / "missing/a.png", pixels.data(), kWidth, kHeight, &error));
    EXPECT_FALSE(image::SaveImageFile(dir / "b.png", pixels.data(), 0, kHeight, &error));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ImageFileTest, LinksPlantedBesideOrAtTheTargetAreNotWrittenThrough)
{
    const fs::path outside = dir / "outside.txt";
    std::FILE* f = std::fopen(outside.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("keep", f);
    std::fclose(f);
    const fs::path target = dir / "a.png";
    // One link waits at the ".part" name and one at the target itself; following either would
    // overwrite outside.txt.
    fs::create_symlink(outside, target.string() + ".part");
    fs::create_symlink(outside, target);
    ASSERT_TRUE(image::SaveImageFile(target, pixels.data(), kWidth, kHeight));
    // Still the four bytes of "keep".
    EXPECT_EQ(fs::file_size(outside), 4u);
    // is_symlink looks at the name itself, so this shows that the link was replaced by a regular
    // file.
    EXPECT_FALSE(fs::is_symlink(target));
    int w = 0, h = 0, n = 0;
    unsigned char* read = stbi_load(target.c_str(), &w, &h, &n, 4);
    EXPECT_NE(read, nullptr);
    stbi_image_free(read);
}

TEST_F(ImageFileTest, PanoramaTagsGoIntoJpegAndNotIntoBmp)
{
    const fs::path jpg = dir / "pano.jpg";
    ASSERT_TRUE(image::SaveImageFile(jpg, pixels.data(), kWidth, kHeight));
    std::string error;
    ASSERT_TRUE(image::PanoramaTagger().Tag(jpg, image::kJpeg, &error)) << error;
    std::string projection;
    int w = 0, h = 0;
    ASSERT_TRUE(image::ReadPanoramaMetadata(jpg, projection, w, h));
    EXPECT_EQ(projection, "equirectangular");
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    int pw = 0, ph = 0, n = 0;
    unsigned char* read = stbi_load(jpg.c_str(), &pw, &ph, &n, 4);
    ASSERT_NE(read, nullptr); // still a picture
    stbi_image_free(read);

    const fs::path bmp = dir / "pano.bmp";
    ASSERT_TRUE(image::SaveImageFile(bmp, pixels.data(), kWidth, kHeight));
    const auto before = fs::file_size(bmp);
    // The container matches the file, so this refusal is not the one for a wrong format.
    EXPECT_FALSE(image::PanoramaTagger().Tag(bmp, image::kBmp, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fs::file_size(bmp), before); // untouched
    EXPECT_FALSE(image::PanoramaTagger().Tag(dir / "none.jpg", image::kJpeg, &error));
    // Just pano.jpg and pano.bmp: neither failed call left a copy or created none.jpg.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}
