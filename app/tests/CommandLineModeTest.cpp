// What start-up opens for the command line: the recovery file after a device loss, the design
// of a round trip (made when missing), a design, and a path that was too long.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppState.h"
#include "app/LaunchOptions.h"
#include "core/TextConv.h"
#include "document/tests/DesignFixture.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "ui/PromptOnceDlg.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Fills the LaunchOptions by hand, calls RunCommandLineMode and checks the scene, the files on
// disk and the dialogs shown. The options are shared by the whole process, so TearDown puts back
// the defaults before the next test. A DialogScript has to exist before the call in order to
// record its message boxes.
class CommandLineMode : public DesignFixture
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

TEST_F(CommandLineMode, RecoveryOpensUntitledModifiedWithTheResetMessage)
{
    const std::wstring recovery = Path("temp1_2.recovery");
    // Start-up opens this file for real, so it must be a design that was actually saved.
    ASSERT_TRUE(scene->Save(recovery, false, true, false, false));
    LaunchOptions& options = GetLaunchOptions();
    options.DeviceRecovery = true;
    options.RecoveryFile = recovery;
    // Set to show that recovery takes precedence: this path is neither opened nor left in the
    // options.
    options.DesignPath = L"/ignored.swd";
    DialogScript script;
    RunCommandLineMode();
    // The recovered design is not tied to the recovery file's path, and it counts as unsaved so
    // that its changes are not dropped unnoticed.
    EXPECT_EQ(scene->path, L"Untitled");
    EXPECT_TRUE(scene->modified);
    EXPECT_TRUE(scene->autoBackupRequested);
    EXPECT_TRUE(options.DesignPath.empty());
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(L"has reset your video card"), std::wstring::npos);
    // The type holds button and icon bits together; the mask leaves the icon to compare.
    EXPECT_EQ(script.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(CommandLineMode, EditDesignMakesAMissingDesignAndSaysSoOnce)
{
    LaunchOptions& options = GetLaunchOptions();
    options.ResultFile = Path("result.txt");
    options.CallerName = L"Sodwick ZezavPlan 2023";
    options.EditDesignPath = options.DesignPath = Path("plan.swd");
    // The prompt is a dialog of its own: it needs the window system.
    ASSERT_TRUE(StartWindowSystem());
    std::vector<std::wstring> prompts;
    // The hook adds two strings for each dialog, title and message, so the size of 2 checked below
    // means one prompt.
    SetModalHook([&](Dialog& d) {
        prompts.push_back(d.GetWindowText());
        prompts.push_back(d.GetDlgItem(PromptOnceDlg::kMessageId)->GetWindowText());
    });
    RunCommandLineMode();
    // The hook refers to the local list of prompts and must be gone before that list is destroyed.
    SetModalHook({});
    StopWindowSystem();
    EXPECT_TRUE(fs::exists(Home() / "plan.swd"));
    EXPECT_TRUE(options.DesignPath.empty());
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], L"3D Design Wizard");
    EXPECT_NE(prompts[1].find(L"Sodwick ZezavPlan 2023 has started"), std::wstring::npos);
}

TEST_F(CommandLineMode, ImportDesignAsksNothing)
{
    LaunchOptions& options = GetLaunchOptions();
    // This flag is what silences the prompt: the missing design is still made, but no window
    // system is started here because no dialog should open.
    options.ImportDesign = true;
    options.ResultFile = Path("result.txt");
    options.EditDesignPath = options.DesignPath = Path("plan.swd");
    DialogScript script;
    RunCommandLineMode();
    EXPECT_TRUE(fs::exists(Home() / "plan.swd"));
    EXPECT_TRUE(script.MessageBoxes().empty());
}

TEST_F(CommandLineMode, RefusedPathIsReported)
{
    // The parser leaves a refused path in this form, with DesignPath empty, so there is nothing to
    // open and one box to show.
    GetLaunchOptions().RefusedPath = L"/" + std::wstring(300, L'x') + L".swd";
    DialogScript script;
    RunCommandLineMode();
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(L"too long"), std::wstring::npos);
}
