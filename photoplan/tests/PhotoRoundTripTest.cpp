// The photo program is no target of the 3D program's round trip: started with the edit-design
// switches it keeps their values (the caller's name on Exit) but makes no design, says nothing
// of the caller, asks the ordinary save question on close and writes no result file.
#include "app/App.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "app/LaunchOptions.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/tests/DesignFixture.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PhotoRoundTrip : public DesignFixture
{
protected:
    void TearDown() override
    {
        GetLaunchOptions() = LaunchOptions();
        DesignFixture::TearDown();
    }
    std::wstring Path(const std::string& name) const { return Utf8ToWide((Home() / name).string()); }
};

} // namespace

TEST_F(PhotoRoundTrip, EditDesignSwitchesMakeNoDesignAndWriteNoResult)
{
    ASSERT_TRUE(StringTable::LoadProgram("zezavplan"));
    // sodwick-zezavplan -editdesign r.txt Caller d.swh
    LaunchOptions& options = GetLaunchOptions();
    options.ResultFile = Path("r.txt");
    options.CallerName = L"Caller";
    options.EditDesignPath = options.DesignPath = Path("d.swh");
    ASSERT_TRUE(StartWindowSystem());
    {
        int prompts = 0;
        SetModalHook([&](Dialog&) { ++prompts; });
        {
            DialogScript script;
            RunCommandLineMode();
            for (const auto& box : script.MessageBoxes()) {
                EXPECT_EQ(box.text.find(L"Caller"), std::wstring::npos) << WideToUtf8(box.text);
            }
        }
        SetModalHook({});
        EXPECT_EQ(prompts, 0);
        EXPECT_FALSE(std::filesystem::exists(Home() / "d.swh"));

        AppWin frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, Rect{0, 0, 800, 600}));
        frame.InitMenus();
        EXPECT_EQ(GetMenuItemText(frame.MainMenu(), 57665), L"Exit and return to Caller");
    }
    StopWindowSystem();

    // The design's question (the fixture's host answers Cancel): the close stops there.
    scene->modified = true;
    App::ProcessCloseRequest();
    EXPECT_TRUE(LogContains("Message box 6205"));
    EXPECT_TRUE(LogContains("Close canceled (unsaved changes)"));
    EXPECT_TRUE(scene->modified);
    EXPECT_FALSE(std::filesystem::exists(Home() / "r.txt"));
    EXPECT_FALSE(std::filesystem::exists(Home() / "d.swh"));
}
