// The greeting windows on a real X server (xvfb-run), from an empty profile: the splash, the
// graphics notice opened ticked and turned off, the welcome menu turned off and left with "Start a New Design",
// the about box closed by a click; then, a week and a day after the last update check, a start
// that shows neither window and offers the update the loopback server announces.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AboutBox.h"
#include "app/AppWin.h"
#include "app/ProgramIdentity.h"
#include "app/IntroDlg.h"
#include "app/Splash.h"
#include "app/SplashChild.h"
#include "app/StartupMsg.h"
#include "app/StartupWindows.h"
#include "app/UpdateCheck.h"
#include "app/UpdateDlg.h"
#include "core/ScreenScale.h"
#include "document/PathUtils.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "ui/Checkbox.h"

#include "app/tests-gui/MenuKeys.h"
#include "app/tests-gui/OpenDialogs.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests/OneReplyServer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Runs the step inside the dialog's own loop once a dialog of the type is open (polling, so it
// works whenever the dialog comes); one still open after the limit is cancelled.
template <class T>
void WhenOpen(const std::function<void(T&)>& step, bool* ran)
{
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [step, ran, poll](int left) {
        if (T* dialog = OpenDialog<T>()) {
            *ran = true;
            step(*dialog);
            return;
        }
        if (left > 0)
            QTimer::singleShot(100, [poll, left] { (*poll)(left - 1); });
    };
    QTimer::singleShot(100, [poll] { (*poll)(300); });
}

void Click(ScriptedInput& input, Wnd& dialog, int id)
{
    Wnd* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    input.Click(control, control->GetClientRect().CenterPoint());
}

Point Center(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

TEST(GreetingWindows, FirstStartThenAnUpdateAWeekLater)
{
    // An empty profile: the home is kept between runs.
    std::filesystem::remove(AppProfile::FilePath());
    ASSERT_TRUE(StartWindowSystem());
    ScriptedInput input;

    bool noticeSeen = false;
    WhenOpen<StartupMsg>(
        [&](StartupMsg& d) {
            EXPECT_EQ(d.GetWindowText(), L"Video Card Compatibility Check");
            // "Show this message at start up" opens ticked; the click clears it.
            const auto* box = dynamic_cast<Checkbox*>(d.GetDlgItem(StartupMsg::kCheckId));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->state, 0);
            Click(input, d, StartupMsg::kCheckId);
            EXPECT_EQ(box->state, 1);
            Click(input, d, IDOK);
        },
        &noticeSeen);
    ASSERT_TRUE(App::InitInstance({}));
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(AppProfile::GetInt("Settings", "HWChecked", 0), 1);
    EXPECT_EQ(Splash::Current(), nullptr);

    // The welcome menu comes with the first frames.
    bool welcomeSeen = false;
    WhenOpen<IntroDlg>(
        [&](IntroDlg& d) {
            const Rect client = d.GetClientRect();
            EXPECT_EQ(client.right - client.left, ScaleForDpi(580));
            EXPECT_EQ(client.bottom - client.top, ScaleForDpi(480));
            input.Click(&d, Center(IntroDlg::TextRect(IntroDlg::kShowIntroItem)));
            EXPECT_EQ(AppProfile::GetInt("Settings", "ShowIntro", 1), 0);
            input.Click(&d, Center(IntroDlg::TextRect(0)));
            EXPECT_TRUE(d.IsEnded());
            EXPECT_EQ(d.Result(), 0);
        },
        &welcomeSeen);
    RunFrames(3000);
    EXPECT_TRUE(welcomeSeen);

    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    bool aboutSeen = false;
    bool aboutClosed = false;
    WhenOpen<AboutBox>(
        [&](AboutBox& d) {
            input.Click(&d, Point{100, 100});
            aboutClosed = d.IsEnded();
        },
        &aboutSeen);
    // Alt+H, A: the Help menu's About item.
    QMenu* help = OpenMenuByKey(frame->Widget(), Qt::Key_H);
    ASSERT_NE(help, nullptr);
    QTest::keyClick(help, Qt::Key_A);
    RunFrames(1000);
    EXPECT_TRUE(aboutSeen);
    EXPECT_TRUE(aboutClosed);

    // The splash: centred, at its size.
    Splash::Show();
    ASSERT_NE(Splash::Current(), nullptr);
    const Rect splash = Splash::Current()->Child()->GetWindowRect();
    const Rect screen = MonitorRectNearest(0, 0);
    EXPECT_EQ(splash.right - splash.left, ScaleForDpi(530));
    EXPECT_EQ(splash.bottom - splash.top, ScaleForDpi(348));
    EXPECT_NEAR((splash.left + splash.right) / 2, (screen.left + screen.right) / 2, 2);
    EXPECT_NEAR((splash.top + splash.bottom) / 2, (screen.top + screen.bottom) / 2, 2);
    Splash::Remove();

    // A start eight days after the last check, with the server announcing version 12: neither
    // greeting window, then the update offer; Postpone with the box cleared.
    OneReplyServer server("HTTP/1.0 200 OK\r\n\r\n<BODY>12</BODY>");
    std::ofstream(NativePath(ProgramFolder() + L"default.ini"))
        << "[Default]\nUpdateHost=127.0.0.1:" << server.Port() << "\nUpdatesPage=\n";
    FillProgramIdentity();
    const uint64_t old = FileTimeNow() - 8ull * 864000000000ull;
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(old >> (8 * i));
    AppProfile::WriteBinary("Settings", "UpdateCheckTime", bytes, sizeof bytes);
    bool greeted = false;
    WhenOpen<IntroDlg>([&](IntroDlg& d) { d.EndDialog(-1); }, &greeted);
    bool updateSeen = false;
    WhenOpen<UpdateDlg>(
        [&](UpdateDlg& d) {
            // The automatic check is on: its box opens ticked, and the click clears it.
            const auto* box = dynamic_cast<Checkbox*>(d.GetDlgItem(UpdateDlg::kCheckId));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->state, 0);
            Click(input, d, UpdateDlg::kCheckId);
            EXPECT_EQ(box->state, 1);
            Click(input, d, UpdateDlg::kPostponeId);
        },
        &updateSeen);
    RunStartupWindows();
    RunFrames(4000);
    EXPECT_FALSE(greeted);
    EXPECT_TRUE(updateSeen);
    EXPECT_EQ(AppProfile::GetInt("Settings", "UpdateCheckEnabled", 1), 0);
    std::vector<uint8_t> stored;
    uint64_t saved = 0;
    ASSERT_TRUE(AppProfile::GetBinary("Settings", "UpdateCheckTime", stored));
    ASSERT_TRUE(ReadFileTime(stored, saved));
    EXPECT_GT(saved, old + 7ull * 864000000000ull);
    std::filesystem::remove(NativePath(ProgramFolder() + L"default.ini"));

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
