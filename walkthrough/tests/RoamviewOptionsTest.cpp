// The walkthrough's options and key menu: which camera path is chosen, which group of
// controls shows, what OK keeps, a headset that is not there, and the menu's keys and clicks.
#include "app/App.h"
#include "document/tests/DesignFixture.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowMessages.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "ui/UiMetrics.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/RoamviewDlg.h"
#include "walkthrough/RoamviewMenu.h"

#include "walkthrough/tests/FakeWalkthroughHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The program's side of the walkthrough, counting what the dialog asks of it.
class RoamviewOptionsHost final : public FakeWalkthroughHost
{
public:
    // The comma operator counts the call first and then answers headsetThere, so a failed opening
    // is counted as well.
    bool OpenHeadset() override { return ++opens, headsetThere; }
    void CloseHeadset() override { ++closes; }
    bool ProbeHeadset() override { return ++probes, headsetThere; }
    void HeadsetMissing(Wnd*) override { ++missing; }
    bool headsetThere = false;
    int probes = 0, opens = 0, closes = 0, missing = 0;
};

// Each test gets a design, a running window system and a host that counts headset calls.
// RunOptions drives the options dialog through the modal hook, so no user is needed.
class RoamviewOptionsTest : public DesignFixture
{
protected:
    // The window system is asked for before each test but stopped only once, after the last one,
    // so StartWindowSystem has to succeed when it is called again.
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        DesignFixture::SetUp();
        ASSERT_TRUE(StartWindowSystem());
    }
    void TearDown() override
    {
        // The hooks set by these tests hold references to locals, so the hook is dropped before
        // the base class takes the design apart.
        SetModalHook({});
        DesignFixture::TearDown();
    }
    RoamCam* AddPath(const wchar_t* name)
    {
        // The path has two points 480 apart and one value per point. The scene receives the
        // pointer, and the caller gets the same one back only to look at it.
        auto* path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
        path->InitFromPoints({{0, 0, 0}, {480, 0, 0}}, {0, 0}, false);
        path->name = name;
        scene->AddObject(path);
        return path;
    }
    // Runs the options dialog with the script; answers its result.
    int RunOptions(const std::function<void(RoamviewDlg&)>& script)
    {
        // The hook is called for whatever modal dialog opens, and the cast lets the script run for
        // the options dialog alone. The dialog is shown first because Shown asks for real window
        // visibility, which would be false for a hidden parent.
        SetModalHook([&](Dialog& d) {
            if (auto* options = dynamic_cast<RoamviewDlg*>(&d)) {
                options->ShowWindow(true);
                script(*options);
            }
        });
        RoamviewDlg dialog;
        return dialog.DoModal();
    }
    // Sends the command a control would send, with the id in the low word and notification code 0
    // in the high word. SendMessage returns after the handler has run, so results can be checked
    // on the next line. The control's own mark does not change, which is why tests set the state
    // or call Select beforehand.
    static void Click(Dialog& d, int id) { d.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), 0), 0); }
    // A control that does not exist counts as not shown, so a false answer alone does not prove
    // that the control was hidden.
    static bool Shown(Dialog& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowVisible(); }
    RoamviewOptionsHost host;
    // Declared after host, so it is destroyed first and the host outlives its registration.
    ScopedHost<WalkthroughHost> hostGuard{host};
    bool& headsetThere = host.headsetThere;
    int &probes = host.probes, &opens = host.opens, &closes = host.closes, &missing = host.missing;
};

} // namespace

TEST_F(RoamviewOptionsTest, OnePathOfAnotherNameIsChosenAndTheModeShowsItsControls)
{
    AddPath(L"Garden");
    // No path has this name: the only one is Garden. The dialog therefore has to fall back to
    // index 0, and OK has to replace the stored name.
    settings->RVCameraName = L"Front";
    settings->RVType = 0;
    const int result = RunOptions([&](RoamviewDlg& d) {
        EXPECT_EQ(d.cameraIndex, 0) << "the first path when the name is not listed";
        EXPECT_EQ(static_cast<ComboBox*>(d.GetDlgItem(RoamviewDlg::kCameraList))->GetCurSel(), 0);
        for (int id : {3152, 3069, 9981, 9980})
            EXPECT_TRUE(Shown(d, id)) << id;
        EXPECT_FALSE(Shown(d, 3090));
        EXPECT_FALSE(Shown(d, 3091));
        // "Roamview Camera": the list shows, the four boxes hide.
        static_cast<RadioButton*>(d.GetDlgItem(RoamviewDlg::kCameraRadio))->Select();
        // Select moves the radio mark, then the command tells the dialog about it. The dialog
        // changes cameraMode and the visible group in answer to the command.
        Click(d, RoamviewDlg::kCameraRadio);
        EXPECT_EQ(d.cameraMode, 1);
        for (int id : {3152, 3069, 9981, 9980})
            EXPECT_FALSE(Shown(d, id)) << id;
        EXPECT_TRUE(Shown(d, 3090));
        EXPECT_TRUE(Shown(d, 3091));
        // "Standard": the other way round.
        static_cast<RadioButton*>(d.GetDlgItem(RoamviewDlg::kStandardRadio))->Select();
        Click(d, RoamviewDlg::kStandardRadio);
        EXPECT_EQ(d.cameraMode, 0);
        EXPECT_TRUE(Shown(d, 9981));
        EXPECT_FALSE(Shown(d, 3091));
        // Back to the path, and OK.
        static_cast<RadioButton*>(d.GetDlgItem(RoamviewDlg::kCameraRadio))->Select();
        Click(d, RoamviewDlg::kCameraRadio);
        // A Checkbox state of 0 means ticked and 1 means cleared, so this asks for full screen and
        // the setting is expected to be true after OK.
        static_cast<Checkbox*>(d.GetDlgItem(RoamviewDlg::kFullScreenCheck))->state = 0;
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(settings->RVType, 1);
    EXPECT_EQ(settings->RVCameraName, L"Garden");
    EXPECT_TRUE(settings->FullScreenRoamview);
}

TEST_F(RoamviewOptionsTest, EnterIsOk)
{
    const int result = RunOptions([&](RoamviewDlg& d) {
        // The key goes straight to PreTranslateMessage, ahead of any control. A true answer means
        // the dialog has used it up, and the IDOK result shows that it also ended the dialog.
        WndMessage enter;
        enter.kind = WndMessage::Kind::KeyDown;
        enter.target = &d;
        enter.key = VK_RETURN;
        EXPECT_TRUE(d.PreTranslateMessage(enter));
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(RoamviewOptionsTest, WithoutAPathTheCameraModeCannotBeChosen)
{
    // The settings ask for the camera mode while the scene holds no path. The dialog has to
    // override that: mode 0, index -1 for no choice, and the standard controls visible.
    settings->RVType = 1;
    RunOptions([&](RoamviewDlg& d) {
        EXPECT_FALSE(d.GetDlgItem(RoamviewDlg::kCameraRadio)->IsWindowEnabled());
        EXPECT_EQ(d.cameraMode, 0);
        EXPECT_EQ(d.cameraIndex, -1);
        EXPECT_TRUE(Shown(d, RoamviewDlg::kInvertCheck));
    });
}

TEST_F(RoamviewOptionsTest, OkKeepsTheWalkingPreferencesInTheProfile)
{
    const int result = RunOptions([&](RoamviewDlg& d) {
        // State 0 ticks all three boxes. No command is sent for them, so OK has to read the boxes
        // themselves.
        for (int id : {RoamviewDlg::kInvertCheck, RoamviewDlg::kAutoLevelCheck, RoamviewDlg::kStrafeCheck})
            static_cast<Checkbox*>(d.GetDlgItem(id))->state = 0;
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(settings->RVViewInverted);
    EXPECT_TRUE(settings->RVViewAutoLevel);
    EXPECT_TRUE(settings->RVViewStrafe);
    EXPECT_EQ(settings->RVType, 0);
    // A new settings object reads them back from the profile.
    Settings reread;
    EXPECT_TRUE(reread.RVViewInverted);
    EXPECT_TRUE(reread.RVViewAutoLevel);
    EXPECT_TRUE(reread.RVViewStrafe);
    // The headset box was never ticked, so OK must not have stored it as enabled.
    EXPECT_FALSE(reread.OculusEnabled);
}

TEST_F(RoamviewOptionsTest, AHeadsetThatIsNotThereIsSwitchedOffAndOkStays)
{
    headsetThere = false;
    const int result = RunOptions([&](RoamviewDlg& d) {
        auto* box = static_cast<Checkbox*>(d.GetDlgItem(RoamviewDlg::kHeadsetCheck));
        // The box is ticked by hand before the command, as a real click would have done. The
        // handler then probes, finds nothing and sets the state back to 1.
        box->state = 0;
        Click(d, RoamviewDlg::kHeadsetCheck);
        EXPECT_EQ(probes, 1);
        EXPECT_EQ(missing, 1) << "message 9979";
        EXPECT_EQ(box->state, 1) << "the box cleared";
        EXPECT_FALSE(d.useHeadset);
        EXPECT_FALSE(settings->OculusEnabled);
        // Ticked once more and OK: opening fails, the dialog stays.
        d.useHeadset = true;
        // Box and flag are set directly, without a command, because a command would probe again
        // and clear the box before OK could try to open the headset.
        box->state = 0;
        Click(d, IDOK);
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(missing, 2);
        EXPECT_FALSE(d.IsEnded());
        // The dialog is still open after the failed OK, so this is what ends it and gives the
        // IDCANCEL checked below.
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    Settings reread;
    EXPECT_FALSE(reread.OculusEnabled);
}


namespace {
// Runs the key menu, handing it to the script once it shows.
int RoamviewRunMenu(const std::function<void(RoamviewMenu&)>& script, int* chosen)
{
    SetModalHook([&](Dialog& d) {
        if (auto* menu = dynamic_cast<RoamviewMenu*>(&d))
            script(*menu);
    });
    RoamviewMenu menu;
    // DoModal returns after the script has run inside it. The chosen entry is copied out
    // afterwards, since the menu is destroyed when this function returns.
    const int result = menu.DoModal();
    *chosen = menu.chosen;
    return result;
}

// Hands one key press to the menu without a message loop, so no timer tick can slip in between.
// The answer tells whether the menu used the key.
bool RoamviewPressKey(RoamviewMenu& menu, int key)
{
    WndMessage message;
    message.kind = WndMessage::Kind::KeyDown;
    message.target = &menu;
    message.key = key;
    return menu.PreTranslateMessage(message);
}
} // namespace

TEST_F(RoamviewOptionsTest, TheMenusKeysPickTheirEntriesAtTheNextTick)
{
    // Function key codes are consecutive, so VK_F1 + 2 is F3, + 4 is F5 and + 6 is F7. Escape and
    // F1 both give 0, the number HitTest also answers where there is no entry.
    const std::pair<int, int> keys[] = {{VK_ESCAPE, 0}, {VK_F1, 0}, {VK_F1 + 2, 2}, {VK_F1 + 4, 3}, {VK_F1 + 6, 5}};
    for (const auto& keyAndEntry : keys) {
        // Plain names, not a structured binding: the lambda below takes the key, and clang
        // before version 16 cannot capture a binding.
        const int key = keyAndEntry.first, entry = keyAndEntry.second;
        int chosen = -1;
        const int result = RoamviewRunMenu(
            [&](RoamviewMenu& menu) {
                // No row expects 9, so a result of 0 for Escape or F1 proves that the menu wrote
                // it and did not merely leave a starting value.
                menu.chosen = 9;
                EXPECT_TRUE(RoamviewPressKey(menu, key));
                EXPECT_TRUE(menu.closeRequested);
                EXPECT_FALSE(menu.IsEnded()) << "closed by the timer, not the key";
                menu.OnTimer(RoamviewMenu::kTimer);
                EXPECT_TRUE(menu.IsEnded());
            },
            &chosen);
        EXPECT_EQ(result, IDOK) << key;
        EXPECT_EQ(chosen, entry) << key;
    }
    // F6 is not the menu's.
    int chosen = -1;
    RoamviewRunMenu(
        [&](RoamviewMenu& menu) {
            RoamviewPressKey(menu, VK_F1 + 5);
            EXPECT_FALSE(menu.closeRequested);
        },
        &chosen);
}

TEST_F(RoamviewOptionsTest, AClickOnAKeyCapPicksItsEntry)
{
    int chosen = -1;
    RoamviewRunMenu(
        [&](RoamviewMenu& menu) {
            // The points are measured from the entry's own rectangle in dialog base units, so the
            // test holds for any font size. 3 units left of the text still hits entry 3 and 7
            // units left misses, so the cap ends somewhere between.
            const Rect text = menu.EntryRect(3);
            // Inside the key cap's reach to the left of the text.
            const Point onCap{text.left - 3 * BaseUnitX(), (text.top + text.bottom) / 2};
            EXPECT_EQ(menu.HitTest(onCap), 3);
            EXPECT_EQ(menu.HitTest({text.left - 7 * BaseUnitX(), onCap.y}), 0) << "beyond the cap";
            // The script never calls OnTimer here, so the entry has to be stored by the press
            // itself.
            menu.OnLButtonDown(0, onCap);
        },
        &chosen);
    EXPECT_EQ(chosen, 3);
}

TEST_F(RoamviewOptionsTest, WithoutFishFoodTheMenuHasNoThrowingLine)
{
    // Both values are tried, so an answer that ignored the setting would fail one of the two
    // rounds.
    for (bool food : {true, false}) {
        settings->FishFood = food;
        int chosen = -1;
        RoamviewRunMenu([&](RoamviewMenu& menu) { EXPECT_EQ(menu.ShowsFishFood(), food); }, &chosen);
    }
}
