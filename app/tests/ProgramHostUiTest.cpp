// The program's answers to the widgets that need neither a main window nor a dialog: the open
// design, its walkthrough and the pause count, the current tool, the font list as one text, the
// products' names and the profile's values.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/ProgramHost.h"
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/FrameTiming.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/Wnd.h"
#include "settings/Settings.h"
#include "tools/ToolMgr.h"
#include "walkthrough/RoamCamWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks a ProgramHost object's answers against the program state behind them. Each test puts a
// scene, tool manager, font list, profile value or settings object in place, then asks the host
// and compares. Much of that state is static and shared by the tests in one process, so the
// fixture's teardown puts it back to empty. One test also installs the program's hosts for all
// layers and starts the window system, as it needs a real window and scripted mouse input.
class ProgramHostUi : public LogFixture
{
protected:
    // These statics outlive the fixture, so a scene, tool manager or raised count left here would
    // change what the next test starts from. They are cleared before the base fixture takes down
    // its own part.
    void TearDown() override
    {
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        App::SetFontList({});
        OpenDialogCount = 0;
        LogFixture::TearDown();
    }
    ProgramHost program;
};

} // namespace

TEST_F(ProgramHostUi, TheDesignItsWalkthroughAndThePauseCountAreTheProgramsOwn)
{
    App::SetScene(nullptr);
    EXPECT_FALSE(program.DesignOpen());
    EXPECT_FALSE(program.WalkthroughRunning());
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    EXPECT_TRUE(program.DesignOpen());
    EXPECT_FALSE(program.WalkthroughRunning());
    // Set directly on the scene: the host must read the flag at each call, not remember an earlier
    // answer.
    scene->walkthroughRunning = true;
    EXPECT_TRUE(program.WalkthroughRunning());
    scene->walkthroughRunning = false;

    // The widgets' dialogs and pause button count in the frame loop's count.
    OpenDialogCount = 0;
    // PauseCount hands out a reference, so the increment lands in OpenDialogCount itself; the
    // address comparison below rules out a copy that merely holds the same number.
    ++program.PauseCount();
    EXPECT_EQ(OpenDialogCount, 1);
    EXPECT_EQ(&program.PauseCount(), &OpenDialogCount);
}

TEST_F(ProgramHostUi, TheCurrentToolIsTheToolTablesNumberOfTheToolManagers)
{
    // With no current tool manager the answer is 0.
    EXPECT_EQ(program.CurrentTool(), 0);
    auto* tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
    ToolMgr::SetCurrent(tools);
    EXPECT_EQ(program.CurrentTool(), tools->GetCurrentTool());
}

TEST_F(ProgramHostUi, TheFontListIsOneTextOfTheFamiliesEachAfterAComma)
{
    struct Case
    {
        std::vector<std::wstring> families;
        std::wstring text;
    } cases[] = {{{}, L""}, {{L"Arial"}, L",Arial"}, {{L"Arial", L"Courier New", L"Times"}, L",Arial,Courier New,Times"}};
    for (const Case& c : cases) {
        // Each call replaces the list: the third case expects Arial once, although the second had
        // set it too.
        App::SetFontList(c.families);
        EXPECT_EQ(program.FontListText(), c.text);
    }
}

TEST_F(ProgramHostUi, AModelPathWithoutInformationShowsItsFileTitle)
{
    // Folders and extension are both dropped, with backslashes as the separators.
    EXPECT_EQ(program.ProductDisplayText(L"data\\model\\garden\\bench_12.bfm"), L"bench_12");
    EXPECT_EQ(program.ProductDisplayText(L""), L"");
}

TEST_F(ProgramHostUi, ByteBlocksGoToTheProfileAndComeBack)
{
    // The leading 0 would end a C string at once, and 250 and 255 lie outside ASCII, so only a
    // true binary round trip returns all five bytes.
    const std::vector<uint8_t> block = {0, 1, 2, 250, 255};
    program.WriteProfileBinary("Settings", "UiHostTestBlock", block);
    // The stale 9 shows that a read replaces the buffer's content; further down, a failed read
    // must empty it.
    std::vector<uint8_t> back = {9};
    ASSERT_TRUE(program.ProfileBinary("Settings", "UiHostTestBlock", back));
    EXPECT_EQ(back, block);
    back = {9};
    EXPECT_FALSE(program.ProfileBinary("Settings", "UiHostTestNoBlock", back));
    EXPECT_TRUE(back.empty());
    program.WriteProfileInt("Settings", "UiHostTestInt", 42);
    EXPECT_EQ(program.ProfileInt("Settings", "UiHostTestInt", 0), 42);
    // A missing key gives back the caller's default, here -3.
    EXPECT_EQ(program.ProfileInt("Settings", "UiHostTestNoInt", -3), -3);
}

TEST_F(ProgramHostUi, TheCameraPathsPreviewRowGetsTheWalkthroughsPreviewWindow)
{
    const std::unique_ptr<Wnd> preview = program.MakeCameraPreview();
    // Only borrowed: the unique_ptr above keeps ownership.
    auto* window = dynamic_cast<RoamCamWin*>(preview.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cameraPath, nullptr);
    EXPECT_EQ(window->frameIndex, -1) << "nothing to show until the panel says";
}

// The settings' flag word reaches the views as the program keeps it, and a batch asks the window
// system which mouse buttons are held: any of the three stops it.
TEST_F(ProgramHostUi, TheSettingsFlagWordAndTheHeldMouseButtonsAreTheProgramsOwn)
{
    // Declared first, so the program's hosts stay in place until the settings and the window are
    // gone.
    ProgramHostScope scope;
    {
        Settings settings;
        EXPECT_EQ(program.SettingsFlags(), 0u) << "the word starts clear";
        settings.Flags = 0x400;
        EXPECT_EQ(program.SettingsFlags(), 0x400u);
    }
    EXPECT_EQ(program.SettingsFlags(), 0u) << "no settings, no flags";

    ASSERT_TRUE(StartWindowSystem());
    {
        // The inner block destroys the input and then the window before the window system stops.
        Wnd window;
        ASSERT_TRUE(window.CreatePopup(nullptr, {20, 20, 120, 120}, kWndVisible));
        ScriptedInput input;
        EXPECT_FALSE(program.MouseButtonDown());
        struct Case
        {
            void (ScriptedInput::*press)(Wnd*, Point);
            void (ScriptedInput::*release)(Wnd*, Point);
        };
        for (const Case c : {Case{&ScriptedInput::Press, &ScriptedInput::Release},
                             Case{&ScriptedInput::RightPress, &ScriptedInput::RightRelease},
                             Case{&ScriptedInput::MiddlePress, &ScriptedInput::MiddleRelease}}) {
            (input.*c.press)(&window, {10, 10});
            EXPECT_TRUE(program.MouseButtonDown());
            (input.*c.release)(&window, {10, 10});
            // Each button must read as released before the next is pressed, or one still held
            // would make the next check pass by itself.
            EXPECT_FALSE(program.MouseButtonDown());
        }
    }
    StopWindowSystem();
}
