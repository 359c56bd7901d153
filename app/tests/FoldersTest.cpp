/*
 * Checks how numbered folder kinds resolve to backslash-form paths and remembered-folder keys, and
 * how a colour is linearized. The folder tests first redirect the home to a temporary folder,
 * because the lookups read the environment and may create folders on disk. One then fills the App
 * table and reads it back; the other loads the program identity from an ini file and sees the
 * documents root move.
 */
#include "app/App.h"
#include "app/ProgramIdentity.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"

#include <gtest/gtest.h>
#include <fstream>
#include <unistd.h>

namespace {
// The expected names are appended straight to this result, so it must end in a backslash.
std::wstring Folder(const std::filesystem::path& path) { return FromNativePath(path.string()) + L"\\"; }
} // namespace

TEST(FoldersTest, DefaultFoldersLieInTheUsersFolders)
{
    TempFolder home;
    home.UseAsHome();
    setenv("XDG_PICTURES_DIR", (home / "Bilder").c_str(), 1);
    const std::wstring product = Folder(home / "Documents") + L"Sodwick Designer 2023\\";
    std::wstring key;
    EXPECT_EQ(GetDefaultFolder(11, &key), product);
    EXPECT_EQ(key, L"LastDir_Personal");
    EXPECT_EQ(GetDefaultFolder(10), product + L"Custom Data\\");
    EXPECT_EQ(GetDefaultFolder(15), product + L"Landscapes\\AutoBackup\\");
    // The lookup for kind 15 creates its folder, parents included.
    EXPECT_TRUE(std::filesystem::is_directory(home / "Documents/Sodwick Designer 2023/Landscapes/AutoBackup"));
    EXPECT_EQ(GetDefaultFolder(0, &key), Folder(home / "Bilder"));
    EXPECT_EQ(key, L"LastDir_Material");
    EXPECT_FALSE(std::filesystem::exists(home / "Bilder"));  // kind 0 is not created
    EXPECT_EQ(GetDefaultFolder(23), Folder(home / "Music"));
    EXPECT_EQ(GetDefaultFolder(14), Folder(home / ".local/share"));
    // Left set, it would leak into later tests in the same process; the next one expects Pictures.
    unsetenv("XDG_PICTURES_DIR");

    App::InitDefaultFolders();
    EXPECT_EQ(App::DefaultFolders(5), product + L"Landscapes\\");
    EXPECT_EQ(App::FolderKeys(26), L"LastDir_GraphicsSettings");
    EXPECT_EQ(App::FolderKeys(27), L"");
    // The log lives in the custom-data folder's temp folder.
    EXPECT_EQ(App::LogFilePath(), (home / "Documents/Sodwick Designer 2023/Custom Data/temp/log.txt").string());
}

TEST(FoldersTest, DefaultIniInTheCurrentFolderMakesTheProgramFolder)
{
    TempFolder home;
    home.UseAsHome();
    std::ofstream(home / "default.ini") << "[Default]\r\nDocumentsDirectory = " << (home / "Work").string() << "\r\n";
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(home.Path());
    InitProgramIdentity();
    // Restored while the temporary home still exists, so later tests keep a valid working folder.
    std::filesystem::current_path(before);
    EXPECT_EQ(ProgramFolder(), Folder(home.Path()));
    EXPECT_EQ(Product().DocumentsOverride, FromNativePath((home / "Work").string()));
    // The programs carry their Linux names.
    EXPECT_EQ(Product().ProgramExe, ProgramFolder() + L"sodwick-designer");
    EXPECT_EQ(Product().ZezavExe, ProgramFolder() + L"sodwick-zezavplan");
    EXPECT_EQ(GetDefaultFolder(5), Folder(home / "Work") + L"Sodwick Designer 2023\\Landscapes\\");
    EXPECT_TRUE(std::filesystem::is_directory(home / "Work/Sodwick Designer 2023/Landscapes"));
    // The ini override moves the documents root but not the pictures folder.
    EXPECT_EQ(GetDefaultFolder(0), Folder(home / "Pictures"));
}

TEST(FoldersTest, LinearizeColor)
{
    // 0x80 is 128/255 = 0.502; the sRGB curve gives about 0.216, and times 255 that is 55, or
    // 0x37.
    EXPECT_EQ(LinearizeColor(0xFF808080u), 0xFF373737u);
    EXPECT_EQ(LinearizeColor(0xFF000000u), 0xFF000000u);
    // Zero alpha does not scale the colour channels.
    EXPECT_EQ(LinearizeColor(0x00FFFFFFu), 0x00FFFFFFu);
}
