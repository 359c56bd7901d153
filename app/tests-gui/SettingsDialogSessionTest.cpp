// The program settings on a real X server (xvfb-run): opened by its key over the view, the colour
// scheme shown at once, taken back by Cancel and kept by OK; F1 asks the help of what has the
// focus: the settings' page shown, a wizard, the current tool, the panel, the main window.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "app/Help.h"
#include "ui/Helpbar.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/EnvSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsPage.h"
#include "ui/ComboBox.h"
#include "ui/Slider.h"
#include "ui/Tabbar.h"
#include "ui/WizardDialog.h"

#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tabbed settings dialog of type T that is open now, or null.
template <class T> T* OpenHost()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    const QRect r = modal->geometry();
    Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()});
    while (w && !dynamic_cast<T*>(w))
        w = w->GetParent();
    return dynamic_cast<T*>(w);
}

// The settings dialog that is open now, or null.
ProgramSettings* OpenDialog()
{
    return OpenHost<ProgramSettings>();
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

// Each page in turn: the listed controls, each beside its label, are shown with their page.
struct PageControls
{
    SettingsPage* page;
    std::vector<int> ids;
};
void ExpectControlsShown(SettingsTabHost& host, const std::vector<PageControls>& pages)
{
    for (const PageControls& c : pages) {
        int index = -1;
        for (int i = 0; i < host.PageCount(); ++i)
            if (host.Page(i) == c.page)
                index = i;
        ASSERT_GE(index, 0);
        host.ShowPage(index);
        RunFrames(20);
        ASSERT_TRUE(c.page->IsWindowVisible()) << index;
        for (int id : c.ids) {
            Wnd* control = c.page->GetDlgItem(id);
            ASSERT_NE(control, nullptr) << index << " " << id;
            EXPECT_TRUE(control->IsWindowVisible()) << "page " << index << ", control " << id;
            EXPECT_GT(control->GetClientRect().Width(), 20) << id;
        }
    }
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

// A click on tab `index` of the dialog's tab bar.
void ClickTab(ScriptedInput& input, SettingsTabHost& d, int index)
{
    Tabbar* tabs = static_cast<Tabbar*>(d.GetDlgItem(SettingsTabHost::kPlaceholderId));
    ASSERT_NE(tabs, nullptr);
    Rect tab;
    for (int x = 0; x < tabs->GetClientRect().Width(); x += 4) {
        Rect r;
        if (tabs->HitTest({x, tabs->GetClientRect().Height() / 2}, &r) == index) {
            tab = r;
            break;
        }
    }
    input.Click(tabs, tab.CenterPoint());
    RunFrames(100);
    ASSERT_EQ(d.CurrentPage(), index);
}

void ChooseDark(ScriptedInput& input, ProgramSettings& d)
{
    // The fourth tab, then "Dark" in the colour scheme list.
    ClickTab(input, d, 3);
    auto* combo = static_cast<ComboBox*>(d.userInterface.GetDlgItem(ProgramSettings4::kTheme));
    combo->SetCurSel(2);
    d.userInterface.SendMessage(WM_COMMAND, MakeWParam(ProgramSettings4::kTheme, CBN_SELCHANGE), 0);
    RunFrames(100);
}

// What the desktop was asked to open, the help pages among it.
std::vector<std::string> g_opened;
bool RecordOpen(const std::string& target, bool)
{
    g_opened.push_back(target);
    return true;
}

// The page that the last F1 asked for ("topic_1160.html"), or what was asked instead.
std::string AskedPage()
{
    if (g_opened.empty())
        return "nothing";
    const std::string& last = g_opened.back();
    return last.substr(last.find_last_of('/') + 1);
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

// Every label of the settings dialogs has its control beside it: the program settings' plant
// mass blending, device type, shadow and global illumination quality and colour scheme, the
// environment's moon, hour (with its slider) and ambient sound.
TEST(SettingsDialogSession, EveryLabelHasItsControl)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    frame->SendMessage(WM_COMMAND, MakeWParam(5102, 0), 0);
    RunFrames(100);
    ScriptedInput input;
    input.Click(view, view->GetClientRect().CenterPoint());
    RunFrames(50);
    WithDialog(input, [&](ProgramSettings& d) {
        ExpectControlsShown(d, {{&d.general, {ProgramSettings1::kBlend}},
                                {&d.graphics, {ProgramSettings2::kDevice, ProgramSettings2::kShadow, ProgramSettings2::kGI}},
                                {&d.userInterface, {ProgramSettings4::kTheme}}});
        ClickButton(input, d, IDCANCEL);
    });
    RunFrames(50);

    bool ran = false;
    QTimer::singleShot(600, [&] {
        if (EnvSettings* d = OpenHost<EnvSettings>()) {
            ran = true;
            ExpectControlsShown(*d, {{&d->timeOfDay, {EnvSettings3::kMoon, EnvSettings3::kHourCombo, EnvSettings3::kHourSlider}},
                                     {&d->walkthrough, {EnvSettings2::kSound}}});
            ClickButton(input, *d, IDCANCEL);
        }
    });
    QTimer::singleShot(60000, [] {
        if (EnvSettings* d = OpenHost<EnvSettings>())
            d->SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    // "Environment Settings" of the perspective toolbar.
    frame->SendMessage(WM_COMMAND, MakeWParam(1013, 0), 0);
    EXPECT_TRUE(ran);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}

TEST(SettingsDialogSession, F1AsksTheHelpOfWhatHasTheFocus)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    SetDesktopOpener(&RecordOpen);
    ScriptedInput input;
    const auto pressF1 = [&] {
        g_opened.clear();
        input.Key(VK_F1);
        RunFrames(20);
        return AskedPage();
    };
    input.Click(view, view->GetClientRect().CenterPoint());
    RunFrames(50);
    // The main window with the select tool and nothing in the panel: the general topic.
    EXPECT_EQ(pressF1(), "topic_1829.html");
    // The Pan tool's own topic; the Region tool has none: its panel's defaults topic.
    for (const auto& [command, page] :
         {std::pair{1703, "topic_563.html"}, std::pair{1528, "topic_671.html"}}) {
        frame->SendMessage(WM_COMMAND, MakeWParam(unsigned(command), 0), 0);
        RunFrames(50);
        EXPECT_EQ(pressF1(), page) << command;
    }
    frame->SendMessage(WM_COMMAND, MakeWParam(1703, 0), 0);
    RunFrames(20);

    // Program Settings: the page shown, the second after a click on its tab, not the window's.
    std::string general, backup;
    WithDialog(input, [&](ProgramSettings& d) {
        ClickTab(input, d, 0);
        general = pressF1();
        ClickTab(input, d, 1);
        backup = pressF1();
        ClickButton(input, d, IDCANCEL);
    });
    RunFrames(50);
    EXPECT_EQ(general, "topic_1544.html");
    EXPECT_EQ(backup, "topic_1160.html");

    // A wizard's page: the wizard's topic (the Pond Wizard's).
    std::string wizard = "no wizard";
    QTimer::singleShot(600, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        Wnd* w = modal ? Wnd::FromScreenPoint(
                             {modal->geometry().center().x(), modal->geometry().center().y()})
                       : nullptr;
        while (w && !dynamic_cast<WizardDialog*>(w))
            w = w->GetParent();
        if (auto* dialog = dynamic_cast<WizardDialog*>(w)) {
            wizard = pressF1();
            dialog->SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kCancelId, 0), 0);
        }
    });
    QTimer::singleShot(60000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    frame->SendMessage(WM_COMMAND, MakeWParam(1911, 0), 0);
    RunFrames(50);
    EXPECT_EQ(wizard, "topic_813.html");
    SetDesktopOpener(nullptr);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
