// The program settings on a real X server (xvfb-run): opened by its key over the view, the colour
// scheme shown at once, taken back by Cancel and kept by OK.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "ui/Helpbar.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/ProgramSettings.h"
#include "ui/ComboBox.h"
#include "ui/Tabbar.h"

#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The settings dialog that is open now, or null.
ProgramSettings* OpenDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    const QRect r = modal->geometry();
    Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()});
    while (w && !dynamic_cast<ProgramSettings*>(w))
        w = w->GetParent();
    return dynamic_cast<ProgramSettings*>(w);
}

// Presses F9 over the view; the step runs inside the dialog's own loop once it is shown. A
// dialog still open after a minute is cancelled so the test never hangs (a new colour scheme
// makes the frame's bars again, which a busy machine takes seconds for).
void WithDialog(ScriptedInput& input, const std::function<void(ProgramSettings&)>& step)
{
    bool ran = false;
    QTimer::singleShot(600, [&] {
        if (ProgramSettings* dialog = OpenDialog()) {
            ran = true;
            step(*dialog);
        }
    });
    QTimer::singleShot(60000, [] {
        if (ProgramSettings* dialog = OpenDialog())
            dialog->SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    input.Key(VK_F1 + 8);
    EXPECT_TRUE(ran);
}

uint32_t HelpbarColor()
{
    Helpbar* help = AppWin::Current()->GetHelpbar();
    DrawBitmap picture = help->Grab();
    return picture.Pixel(1, picture.Height() - 2) & 0xFFFFFF;
}

void ClickButton(ScriptedInput& input, Wnd& dialog, int id)
{
    Wnd* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    input.Click(button, button->GetClientRect().CenterPoint());
}

void ChooseDark(ScriptedInput& input, ProgramSettings& d)
{
    // The fourth tab, then "Dark" in the colour scheme list.
    Tabbar* tabs = static_cast<Tabbar*>(d.GetDlgItem(SettingsTabHost::kPlaceholderId));
    ASSERT_NE(tabs, nullptr);
    Rect tab;
    for (int x = 0; x < tabs->GetClientRect().Width(); x += 4) {
        Rect r;
        if (tabs->HitTest({x, tabs->GetClientRect().Height() / 2}, &r) == 3) {
            tab = r;
            break;
        }
    }
    input.Click(tabs, tab.CenterPoint());
    RunFrames(100);
    ASSERT_EQ(d.CurrentPage(), 3);
    auto* combo = static_cast<ComboBox*>(d.userInterface.GetDlgItem(ProgramSettings4::kTheme));
    combo->SetCurSel(2);
    d.userInterface.SendMessage(WM_COMMAND, MakeWParam(ProgramSettings4::kTheme, CBN_SELCHANGE), 0);
    RunFrames(100);
}

} // namespace

TEST(SettingsDialogSession, ProgramSettingsOpenByTheirKey)
{
    // The test's home keeps its profile between runs: start from the light scheme.
    AppProfile::WriteInt("Settings", "UITheme", 0);
    AppProfile::WriteInt("Settings", "ProgSettingsTab", 0);
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(500);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    ScriptedInput input;
    input.Click(view, view->GetClientRect().CenterPoint());
    RunFrames(100);
    const uint32_t light = HelpbarColor();
    EXPECT_EQ(light, 0xDADADEu);

    WithDialog(input, [&](ProgramSettings& d) {
        ChooseDark(input, d);
        EXPECT_EQ(HelpbarColor(), 0x282A2Fu);
        ClickButton(input, d, IDCANCEL);
    });
    RunFrames(100);
    EXPECT_EQ(HelpbarColor(), 0xDADADEu);

    input.Click(view, view->GetClientRect().CenterPoint());
    WithDialog(input, [&](ProgramSettings& d) {
        ChooseDark(input, d);
        ClickButton(input, d, IDOK);
    });
    RunFrames(100);
    EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 0), 2);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ProgSettingsTab", 0), 3);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
