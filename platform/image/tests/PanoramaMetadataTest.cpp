// The GPano tags of a saved panorama: the eight properties in their order and values, the
// picture's own metadata kept, and a picture that is gone left alone.
#include "platform/image/ImageFile.h"
#include "platform/image/PanoramaTagger.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own, so that counting its entries shows whether
// tagging left something behind.
class PanoramaMetadataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        m_dir = fs::temp_directory_path() / ("panorama-tags-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

} // namespace

TEST_F(PanoramaMetadataTest, AJpegGetsTheEightPropertiesAndKeepsItsExif)
{
    const fs::path file = m_dir / "pano.jpg";
    const std::vector<uint8_t> rgba(size_t(64) * 32 * 4, 128);
    ASSERT_TRUE(image::SaveImageFile(file, rgba.data(), 64, 32));
    {
        // The inner block closes this picture before Tag opens the same file. The artist is stored
        // first, so that finding it later proves the tagging kept existing metadata.
        auto picture = Exiv2::ImageFactory::open(file.string());
        picture->readMetadata();
        picture->exifData()["Exif.Image.Artist"] = "Sodwick test";
        picture->writeMetadata();
    }
    std::string error;
    ASSERT_TRUE(image::PanoramaTagger().Tag(file, image::kJpeg, &error)) << error;
    // Opened anew, so the checks see what reached the disk.
    auto picture = Exiv2::ImageFactory::open(file.string());
    picture->readMetadata();
    const Exiv2::XmpData& xmp = picture->xmpData();
    const std::pair<const char*, const char*> expected[] = {
        {"UsePanoramaViewer", "True"},        {"ProjectionType", "equirectangular"},
        {"CroppedAreaLeftPixels", "0"},       {"CroppedAreaTopPixels", "0"},
        {"CroppedAreaImageWidthPixels", "64"}, {"CroppedAreaImageHeightPixels", "32"},
        {"FullPanoWidthPixels", "64"},        {"FullPanoHeightPixels", "32"}};
    // Looking up keys would not show their order, so the names are collected by walking the data
    // as it was read. Properties of other namespaces are skipped.
    std::vector<std::string> order;
    for (const auto& datum : xmp)
        if (datum.groupName() == "GPano")
            order.push_back(datum.tagName());
    // Must stop the test on a mismatch, since the loop below indexes order up to 7.
    ASSERT_EQ(order.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(order[i], expected[i].first) << "property " << i;
        // Width 64 and height 32 are expected twice each, as cropped and as full size, which would
        // expose swapped sides.
        const auto found = xmp.findKey(Exiv2::XmpKey(std::string("Xmp.GPano.") + expected[i].first));
        ASSERT_NE(found, xmp.end()) << expected[i].first;
        EXPECT_EQ(found->toString(), expected[i].second) << expected[i].first;
    }
    const auto artist = picture->exifData().findKey(Exiv2::ExifKey("Exif.Image.Artist"));
    ASSERT_NE(artist, picture->exifData().end());
    EXPECT_EQ(artist->toString(), "Sodwick test");
    // Nothing left beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(PanoramaMetadataTest, APictureThatIsGoneNamesTheDecoderAndCopiesNothing)
{
    const fs::path file = m_dir / "gone.jpg";
    std::string error;
    EXPECT_FALSE(image::PanoramaTagger().Tag(file, image::kJpeg, &error));
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves
    // exiv2's own wording open.
    EXPECT_EQ(error.rfind("create decoder: ", 0), 0u) << error;
    // The source is opened before a copy is made, so even a temporary file here would be a
    // failure.
    EXPECT_TRUE(fs::is_empty(m_dir));
}
