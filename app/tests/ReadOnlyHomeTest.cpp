// A home whose configuration and cache folders the user may not write: the program starts, says
// once that it cannot keep its settings and goes on with them for the run. Root's capabilities
// let it write into any folder, so started as root, ctest's app_read_only_home runs this
// executable with none (setpriv), as any user is bound by the folders' modes.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/tests/FolderModes.h"
#include "render/ShaderCache.h"
#include "ui/UiHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(ReadOnlyHome, TheProgramSaysOnceItCannotKeepItsSettingsAndKeepsThemForTheRun)
{
    if (IgnoresFolderModes())
        GTEST_SKIP() << "root's capabilities write into read-only folders: app_read_only_home runs this without them";
    LogCapture log;
    for (const char* folder : {".config", ".cache"}) {
        fs::create_directories(log.Home() / folder);
        fs::permissions(log.Home() / folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    ProgramHostScope program;
    App::InitDefaultFolders();
    App::InstallServices();

    UiHost& host = TheUiHost();
    host.WriteProfileInt("Settings", "VideoCardChecked", 1);
    host.WriteProfileInt("Settings", "UITheme", 2);
    host.WriteProfileBinary("Settings", "WindowPlacement", {1, 2, 3});
    EXPECT_EQ(host.ProfileInt("Settings", "VideoCardChecked", 0), 1);
    EXPECT_EQ(host.ProfileInt("Settings", "UITheme", 0), 2);
    std::vector<uint8_t> placement;
    EXPECT_TRUE(host.ProfileBinary("Settings", "WindowPlacement", placement));
    EXPECT_EQ(placement, (std::vector<uint8_t>{1, 2, 3}));
    // The compiled shaders cannot be kept either: the cache says no, and the program goes on.
    EXPECT_FALSE(WriteShaderCacheFile(ShaderCacheFile("data/shader/release/meshVS0_mesh.o"), "SWDF"));

    size_t told = 0, perValue = 0;
    for (const std::wstring& line : LogLines()) {
        if (line.find(L"Settings cannot be kept: ") != std::wstring::npos) {
            ++told;
            EXPECT_NE(line.find(L"Permission denied"), std::wstring::npos) << WideToUtf8(line);
        }
        perValue += line.find(L"Cannot store") != std::wstring::npos;
    }
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(perValue, 0u);
    EXPECT_TRUE(fs::is_empty(log.Home() / ".config"));
    EXPECT_TRUE(fs::is_empty(log.Home() / ".cache"));
}
