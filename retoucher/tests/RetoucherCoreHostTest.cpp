// The editor's own answers to the bottom layer, asked of the host its start-up sets.
#include "retoucher/RetoucherCoreHost.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "ui/UiTheme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retoucher {
namespace {

// The editor's core host for the test's scope; the one before comes back after it.
class RetoucherCoreHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_before = HostSlot<CoreHost>::Exchange(nullptr);
        SetRetoucherCoreHost();
    }
    void TearDown() override { HostSlot<CoreHost>::Exchange(m_before); }

    static std::wstring Stored(const std::filesystem::path& native) { return FromNativePath(native.string()); }

    TempFolder m_folder;

private:
    CoreHost* m_before = nullptr;
};

} // namespace

TEST_F(RetoucherCoreHostTest, LogLinesReachTheEditorsLog)
{
    testing::internal::CaptureStderr();
    Log("picture %d of %s", 3, "four");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("picture 3 of four\n"), std::string::npos) << written;
}

// No unit preference and no graphics device in the editor.
TEST_F(RetoucherCoreHostTest, FeetAndInchesAndNoDevice)
{
    CoreHost& host = TheCoreHost();
    EXPECT_FALSE(host.MetricUnits());
    EXPECT_EQ(host.DeviceRemovedReason(), 0);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(host.RecoverFromDeviceLoss(int32_t(0x887A0005u)), "");
}

// Stored paths are the editor's file system's: "\" folders, folders made on disk, files read
// through its virtual file system.
TEST_F(RetoucherCoreHostTest, PathsFoldersAndFilesAreTheEditorsFileSystem)
{
    CoreHost& host = TheCoreHost();
    const std::filesystem::path picture = m_folder / "shots" / "deep" / "a.txt";
    EXPECT_EQ(host.NativeDataPath(Stored(picture)), picture);
    host.CreateDataFolders(Stored(picture));
    EXPECT_TRUE(std::filesystem::is_directory(picture.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(picture));
    std::ofstream(picture, std::ios::binary) << "bytes\n";
    std::string bytes;
    ASSERT_TRUE(host.ReadDataFile(Stored(picture), bytes));
    EXPECT_EQ(bytes, "bytes\n");
    EXPECT_FALSE(host.ReadDataFile(Stored(m_folder / "none.txt"), bytes));
}

// Pictures are decoded on their own, red first; the bitmap resources are the editor's and the
// disabled icons take the theme's brightness.
TEST_F(RetoucherCoreHostTest, PicturesResourcesAndTheTheme)
{
    CoreHost& host = TheCoreHost();
    DrawBitmap written(3, 2);
    written.Fill(Rgb(255, 0, 0));
    written.SetPixel(2, 1, 0xFF0000FFu); // blue
    const std::filesystem::path file = m_folder / "red.png";
    ASSERT_TRUE(written.Save(file.string()));
    for (const bool texture : {false, true}) {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        const bool read = texture ? host.TexturePixels(Stored(file), pixels, &width, &height)
                                  : host.PicturePixels(Stored(file), pixels, &width, &height);
        ASSERT_TRUE(read) << texture;
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        ASSERT_EQ(pixels.size(), 6u);
        EXPECT_EQ(pixels[0], 0xFF0000FFu); // red in the lowest byte
        EXPECT_EQ(pixels[5], 0xFFFF0000u);
        EXPECT_FALSE(host.PicturePixels(Stored(m_folder / "none.png"), pixels, &width, &height));
    }

    const DrawBitmap help = host.ResourceBitmap(2023);
    EXPECT_EQ(help.Width(), 16);
    EXPECT_EQ(help.Height(), 16);
    EXPECT_TRUE(host.ResourceBitmap(1).IsNull());

    for (const int brightness : {30, -40}) {
        UiColors().DisabledIconBrightness = brightness;
        EXPECT_EQ(host.DisabledIconBrightness(), brightness);
    }
    UiColors().DisabledIconBrightness = 50;
}

} // namespace retoucher
