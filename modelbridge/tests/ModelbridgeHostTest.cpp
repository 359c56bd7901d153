// The converter's answers to the bottom layer, asked of the host its start-up sets.
#include "modelbridge/ModelbridgeHost.h"

#include "core/ImageFiles.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The host slot is shared by the whole process, so each test puts back the host it found;
// otherwise later tests would run against the converter's.
class ModelbridgeHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied first, so that the host the tests meet can only come from the start-up call
        // below.
        m_before = HostSlot<CoreHost>::Exchange(nullptr);
        modelbridge::SetModelbridgeHost();
    }
    void TearDown() override { HostSlot<CoreHost>::Exchange(m_before); }

    TempFolder m_folder;

private:
    CoreHost* m_before = nullptr;
};

} // namespace

// A console program's log is its standard error; the converter log stays the run's own.
TEST_F(ModelbridgeHostTest, LogLinesGoToStandardError)
{
    testing::internal::CaptureStderr();
    Log("texture %d of %s", 2, "five");
    WriteLogLine(L"finished");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "texture 2 of five\nfinished\n");
}

TEST_F(ModelbridgeHostTest, NoUnitsDeviceResourcesOrTheme)
{
    CoreHost& host = TheCoreHost();
    EXPECT_FALSE(host.MetricUnits());
    EXPECT_EQ(host.DeviceRemovedReason(), 0);
    EXPECT_TRUE(host.ResourceBitmap(2023).IsNull());
    EXPECT_EQ(host.DisabledIconBrightness(), 0);
    // Where the system can fork, this style runs the statement in a child that already has the
    // host set, without starting the program anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(host.RecoverFromDeviceLoss(int32_t(0x887A0005u)), "");
}

// Paths are the disk's as they are named, "\" read as "/"; pictures decode on their own.
TEST_F(ModelbridgeHostTest, FilesAreTheDisksAndPicturesDecodeOnTheirOwn)
{
    CoreHost& host = TheCoreHost();
    const std::filesystem::path file = m_folder / "tex" / "a.png";
    std::wstring stored = FromNativePath(file.string());
    EXPECT_EQ(host.NativeDataPath(stored), file);
    // Takes the path of a file and makes the folders above it. The name itself must not become a
    // folder, or the save below would fail.
    host.CreateDataFolders(stored);
    EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));

    DrawBitmap picture(2, 1);
    picture.SetPixel(0, 0, 0xFF00FF00u); // green
    picture.SetPixel(1, 0, 0x80FF0000u); // half-clear red
    ASSERT_TRUE(picture.Save(file.string()));
    std::string bytes;
    ASSERT_TRUE(host.ReadDataFile(stored, bytes));
    // Byte 0 of a PNG is not a letter; the three after it spell the format.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(host.PicturePixels(stored, pixels, &width, &height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    // The bitmap holds alpha, red, green, blue from the top byte down, the host's pixels alpha,
    // blue, green, red. Red 0x80FF0000 therefore becomes 0x800000FF, while green looks the same in
    // both.
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF00FF00u, 0x800000FFu}));
    ASSERT_TRUE(host.TexturePixels(stored, pixels, &width, &height));
    EXPECT_EQ(pixels.size(), 2u);
    EXPECT_FALSE(host.PicturePixels(FromNativePath((m_folder / "none.png").string()), pixels, &width, &height));
    EXPECT_FALSE(host.ReadDataFile(FromNativePath((m_folder / "none.png").string()), bytes));
}
