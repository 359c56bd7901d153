// The main frame's dialogs, switches and view-bound tools on a real X server (xvfb-run), through
// the program's own start-up: Plan Shadows and the Accent Wizard are live and open their windows;
// Help Bar and Rulers are written to the profile and come back so at the next start; Orbit does
// nothing in plan and Zoom to Rectangle nothing in perspective.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowMessages.h"
#include "render/PlanShadowsDlg.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "tools/ToolMgr.h"
#include "ui/Helpbar.h"
#include "ui/WizardDialog.h"

#include "app/tests-gui/OpenDialogs.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* kRestartVariable = "SODWICK_FRAME_SWITCHES_RESTART";

// Sends the command and reports whether a dialog of the type opened in its modal loop (it is
// then cancelled); a dialog still not open after 10 s is not waited for.
template <class T>
bool CommandOpens(AppWin& frame, int command)
{
    auto seen = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [seen, poll](int left) {
        if (T* dialog = OpenDialog<T>()) {
            *seen = true;
            dialog->EndDialog(IDCANCEL);
            return;
        }
        if (left > 0)
            QTimer::singleShot(100, [poll, left] { (*poll)(left - 1); });
    };
    QTimer::singleShot(100, [poll] { (*poll)(100); });
    frame.SendMessage(WM_COMMAND, MakeWParam(unsigned(command), 0), 0);
    RunFrames(200);
    // A poll still waiting would find the next test's dialog.
    *poll = [](int) {};
    return *seen;
}

void Command(AppWin& frame, int command)
{
    frame.SendMessage(WM_COMMAND, MakeWParam(unsigned(command), 0), 0);
    RunFrames(100);
}

int CurrentTool() { return ToolMgr::Current() ? ToolMgr::Current()->GetCurrentTool() : -2; }

} // namespace

TEST(FrameSwitchesSession, DialogsSwitchesAndViewTools)
{
    if (std::getenv(kRestartVariable))
        GTEST_SKIP() << "the second start runs only its own case";
    std::filesystem::remove(AppProfile::FilePath());
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    Command(*frame, 5100);
    ASSERT_TRUE(view->IsPlan());

    // Plan Shadows (in plan) and the Accent Wizard are live and open their windows.
    for (int command : {5108, 9194})
        EXPECT_TRUE(IsMenuItemEnabled(frame->MainMenu(), uint32_t(command))) << command;
    EXPECT_TRUE(CommandOpens<PlanShadowsDlg>(*frame, 5108));
    EXPECT_TRUE(CommandOpens<WizardDialog>(*frame, 9194));

    // Help Bar and Rulers: each switch is written at once, off and on again.
    Settings* settings = Settings::Current();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->ShowHelpbar);
    ASSERT_TRUE(settings->ShowRulers);
    Command(*frame, 907);
    EXPECT_FALSE(settings->ShowHelpbar);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ShowHelpbar", -1), 0);
    ASSERT_NE(frame->GetHelpbar(), nullptr);
    EXPECT_FALSE(frame->GetHelpbar()->IsWindowVisible());
    Command(*frame, 907);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ShowHelpbar", -1), 1);
    EXPECT_TRUE(frame->GetHelpbar()->IsWindowVisible());
    Command(*frame, 1242);
    EXPECT_FALSE(settings->ShowRulers);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ShowRulers", -1), 0);
    Command(*frame, 1242);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ShowRulers", -1), 1);

    // Orbit belongs to the perspective view, Zoom to Rectangle to the plan: from the other view
    // each leaves the current tool as it is.
    Command(*frame, 1701);
    const int select = CurrentTool();
    Command(*frame, 1702);
    EXPECT_EQ(CurrentTool(), select) << "Orbit in plan";
    Command(*frame, 1713);
    EXPECT_EQ(CurrentTool(), 3) << "Zoom to Rectangle in plan";
    Command(*frame, 5102);
    ASSERT_EQ(view->currentView, 2);
    Command(*frame, 1701);
    Command(*frame, 1713);
    EXPECT_EQ(CurrentTool(), select) << "Zoom to Rectangle in perspective";
    Command(*frame, 1702);
    EXPECT_EQ(CurrentTool(), 4) << "Orbit in perspective";

    // Left off for the next start: no help bar, no rulers.
    Command(*frame, 907);
    Command(*frame, 1242);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
    EXPECT_EQ(RunAgainAsRestart("FrameSwitchesSession.SwitchesComeBackAtTheNextStart", kRestartVariable), 0);
}

TEST(FrameSwitchesSession, SwitchesComeBackAtTheNextStart)
{
    if (!std::getenv(kRestartVariable))
        GTEST_SKIP() << "run by the first case as the program's second start";
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Settings::Current(), nullptr);
    EXPECT_FALSE(Settings::Current()->ShowHelpbar);
    EXPECT_FALSE(Settings::Current()->ShowRulers);
    // No room for the help bar: hidden, or laid out with no height.
    const Helpbar* helpbar = frame->GetHelpbar();
    ASSERT_NE(helpbar, nullptr);
    EXPECT_TRUE(!helpbar->IsWindowVisible() || helpbar->GetClientRect().Height() == 0);
    EXPECT_FALSE(IsMenuItemChecked(frame->MainMenu(), 907));
    EXPECT_FALSE(IsMenuItemChecked(frame->MainMenu(), 1242));
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
