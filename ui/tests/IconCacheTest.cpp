// The icon strips cached below the user's folder, and the theme values that dim them.
#include "ui/SmallIconStrip.h"
#include "ui/SvgIcons.h"
#include "ui/ToolbarIcons.h"
#include "ui/UiIconStrips.h"
#include "ui/tests/UiTestHost.h"

#include "platform/texkit/tests/HostilePictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class IconCacheTest : public UiFolderTest
{
protected:
    void SetUp() override
    {
        UiFolderTest::SetUp();
        std::filesystem::create_directories(folder / "temp");
        std::filesystem::create_directories(folder / "outside");
    }
};

} // namespace

TEST_F(IconCacheTest, LinksPlantedAtTheCacheNamesLeaveTheirTargetsAlone)
{
    const std::filesystem::path outside = folder / "outside" / "precious.txt";
    const std::string precious = "somebody else's file\n";
    WriteAll(outside, precious);
    const std::filesystem::path small = folder / "temp" / "sm_icon_strip_102_20.png";
    const std::filesystem::path large = folder / "temp" / "ui_icon_strip_102_32.png";
    const std::filesystem::path dangling = folder / "outside" / "not_there.png";
    std::filesystem::create_symlink(outside, small);
    std::filesystem::create_symlink(dangling, large);

    // The small strip's cache holds no trailer (it is the outside file): built anew.
    const std::string smallPath = SmallIconStrip::PrepareStrip(L"", 20, CustomFolder());
    ASSERT_EQ(smallPath, small.string());
    // The large strip's cache is a link to nothing: built anew.
    ToolbarIconStripPath(L"", 32, CustomFolder());
    // Each directly too, over a link again.
    const std::filesystem::path direct = folder / "temp" / "direct.png";
    std::filesystem::create_symlink(outside, direct);
    EXPECT_TRUE(BuildIconStrip(direct.string(), 32));
    std::filesystem::remove(direct);
    std::filesystem::create_symlink(outside, direct);
    EXPECT_TRUE(SmallIconStrip::BuildIconStrip(direct.string()));

    EXPECT_EQ(ReadAll(outside), precious);
    EXPECT_FALSE(std::filesystem::exists(dangling));
    for (const auto& made : {small, large, direct}) {
        EXPECT_FALSE(std::filesystem::is_symlink(made)) << made;
        DrawBitmap strip;
        EXPECT_TRUE(strip.Load(made.string())) << made;
    }
    // No temporary file is left beside them.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "temp"))
        ++files;
    EXPECT_EQ(files, 3);
}

TEST_F(IconCacheTest, SmallStripTrailerIsCheckedAndItsWidthsTaken)
{
    SmallIconStrip::ScaleIconTable();
    const std::string path = SmallIconStrip::PrepareStrip(L"", 20, CustomFolder());
    ASSERT_FALSE(path.empty());
    unsigned char trailer[SmallIconStrip::kTrailerSize];
    ASSERT_TRUE(SmallIconStrip::ReadIconStripTrailer(path, trailer));
    const std::string built = ReadAll(path);

    // Widths come from the cached file's trailer, at most a cell wide.
    std::string edited = built;
    edited[edited.size() - SmallIconStrip::kTrailerSize + 2 + 0] = char(7);
    edited[edited.size() - SmallIconStrip::kTrailerSize + 2 + 19] = char(250);
    WriteAll(path, edited);
    EXPECT_EQ(SmallIconStrip::PrepareStrip(L"", 20, CustomFolder()), path);
    EXPECT_EQ(SmallIconStrip::Table()[0].drawnWidth, 7);
    EXPECT_EQ(SmallIconStrip::Table()[19].drawnWidth, SmallIconStrip::CellWidth(96));
    EXPECT_EQ(ReadAll(path), edited); // a sound strip is not rebuilt

    // A strip without its trailer, or with other leading bytes, is built again.
    for (const std::string& damaged : {built.substr(0, built.size() - SmallIconStrip::kTrailerSize),
                                       std::string(built).replace(built.size() - SmallIconStrip::kTrailerSize, 1, "x"),
                                       std::string("short")}) {
        WriteAll(path, damaged);
        EXPECT_EQ(SmallIconStrip::PrepareStrip(L"", 20, CustomFolder()), path);
        ASSERT_TRUE(SmallIconStrip::ReadIconStripTrailer(path, trailer));
        EXPECT_EQ(SmallIconStrip::Table()[0].drawnWidth, trailer[2]);
        EXPECT_GT(trailer[2], 0);
    }
}

TEST_F(IconCacheTest, DisabledIconBrightnessIsBounded)
{
    const auto themeFolder = folder / "prog" / "data" / "ui" / "theme" / "dark";
    std::filesystem::create_directories(themeFolder);
    DrawBitmap strip(2, 1);
    strip.SetPixel(0, 0, 0xFF000000u); // black
    strip.SetPixel(1, 0, 0xFFFFFFFFu); // white
    const std::wstring saved = ProgramFolder();
    SetProgramFolder(FromNativePath((folder / "prog").string()));
    const struct
    {
        const char* value;
        int brightness;
        uint32_t black, white; // the dimmed pixels
    } cases[] = {// Grey, contrast -65 about the middle (0.35 x + 82.875), then + brightness x 0.8925,
                 // cut to whole levels: black 127.5 and white 216.75 at 50.
                 {"50", 50, 0xFF7F7F7Fu, 0xFFD8D8D8u},
                 {"99999999999999999999", 100, 0xFFACACACu, 0xFFFFFFFFu},
                 {"-2147483649", -100, 0xFF000000u, 0xFF525252u},
                 {"300", 100, 0xFFACACACu, 0xFFFFFFFFu},
                 {"-40", -40, 0xFF2F2F2Fu, 0xFF888888u},
                 {"-30", -30, 0xFF383838u, 0xFF919191u},
                 {"25", 25, 0xFF696969u, 0xFFC2C2C2u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        WriteAll(themeFolder / "uitheme_dark.txt", std::string("DisabledIconBrightness=") + c.value + "\n");
        theme->themeIndex = -1;
        LoadUiTheme(2, false);
        EXPECT_EQ(UiColors().DisabledIconBrightness, c.brightness);
        const DrawBitmap dimmed = MakeDisabledStrip(strip);
        EXPECT_EQ(dimmed.Pixel(0, 0), c.black);
        EXPECT_EQ(dimmed.Pixel(1, 0), c.white);
    }
    // A theme that does not set it takes 50, not what the theme loaded before it set.
    WriteAll(themeFolder / "uitheme_dark.txt", "BackColor=48,50,56\n");
    theme->themeIndex = -1;
    LoadUiTheme(2, false);
    EXPECT_EQ(UiColors().DisabledIconBrightness, 50);
    SetProgramFolder(saved);
    UiColors().DisabledIconBrightness = 50;
    theme->themeIndex = -1;
    LoadUiTheme(0, false);
}

TEST_F(IconCacheTest, ThemePicturesRefuseHeadersTheirBytesCannotHold)
{
    const std::string png = hostile::Png(16384, 16384);
    EXPECT_TRUE(DecodeThemePicture(png, L"ui_buttons.png").IsNull());
    const std::string bmp = hostile::Bmp(768, 12542);
    EXPECT_TRUE(DecodeThemePicture(bmp, L"ui_buttons.bmp").IsNull());
    // The shipped theme picture still decodes, with its alpha.
    const std::string shipped = ReadAll(NativePath(ResolvePath(L"data\\ui\\theme\\light\\ui_buttons.bmp")));
    const DrawBitmap buttons = DecodeThemePicture(shipped, L"ui_buttons.bmp");
    ASSERT_FALSE(buttons.IsNull());
    EXPECT_EQ(buttons.Height(), 5 * 23);
}

// A cache folder that cannot be written (here a path through a file, which root cannot write
// either; a full disk or a read-only folder alike): the strips are kept in memory for the run and
// drawn from there, the same pictures a writable folder gets; no file is made.
TEST_F(IconCacheTest, StripsThatCannotBeWrittenAreKeptInMemoryAndDrawn)
{
    WriteAll(folder / "blocked", "a file, not a folder\n");
    const std::wstring blocked = CustomFolder() + L"blocked\\";

    const std::string small = SmallIconStrip::PrepareStrip(L"", 20, blocked);
    ASSERT_FALSE(small.empty());
    EXPECT_FALSE(std::filesystem::exists(small));
    EXPECT_EQ(IconFilePath(SmallIconStrip::StripFileName(L"", 20, blocked)), small);
    unsigned char keptTrailer[SmallIconStrip::kTrailerSize] = {};
    EXPECT_TRUE(SmallIconStrip::ReadIconStripTrailer(small, keptTrailer));
    const std::wstring largeName = ToolbarIconStripPath(L"", 32, blocked);
    const std::string large = IconFilePath(largeName);
    ASSERT_FALSE(large.empty());
    EXPECT_FALSE(std::filesystem::exists(large));

    const std::string writtenSmall = SmallIconStrip::PrepareStrip(L"", 20, CustomFolder());
    const std::string writtenLarge = IconFilePath(ToolbarIconStripPath(L"", 32, CustomFolder()));
    unsigned char writtenTrailer[SmallIconStrip::kTrailerSize] = {};
    EXPECT_TRUE(SmallIconStrip::ReadIconStripTrailer(writtenSmall, writtenTrailer));
    EXPECT_TRUE(std::equal(std::begin(keptTrailer), std::end(keptTrailer), std::begin(writtenTrailer)));
    for (const auto& [kept, written] : {std::pair{small, writtenSmall}, std::pair{large, writtenLarge}}) {
        DrawBitmap fromMemory, fromFile;
        ASSERT_TRUE(LoadIconStrip(kept, fromMemory)) << kept;
        ASSERT_TRUE(LoadIconStrip(written, fromFile)) << written;
        ASSERT_EQ(fromMemory.Width(), fromFile.Width());
        ASSERT_EQ(fromMemory.Height(), fromFile.Height());
        int differing = 0;
        for (int y = 0; y < fromFile.Height(); ++y)
            for (int x = 0; x < fromFile.Width(); ++x)
                differing += fromMemory.Pixel(x, y) != fromFile.Pixel(x, y);
        EXPECT_EQ(differing, 0) << kept;
    }
    // Asked again (a theme change), the kept strip is taken as it is.
    EXPECT_EQ(SmallIconStrip::PrepareStrip(L"", 20, blocked), small);
    EXPECT_FALSE(std::filesystem::exists(folder / "blocked" / "temp"));
}
