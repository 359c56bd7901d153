// The dialog base's pause count and sounds, help and OK; the wizard frame; the prompt-once
// dialog; the perspective toolbar.
#include "app/App.h"
#include "document/UserProfile.h"
#include "core/tests/TempFolder.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "ui/BaseDialog.h"
#include "ui/PerspToolbar.h"
#include "ui/PromptOnceDlg.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

namespace {

// A program whose walkthrough, design and sounds the test sets and records.
struct DialogProgram : FakeUiHost
{
    bool WalkthroughRunning() override { return walkthrough; }
    bool DesignOpen() override { return design; }
    void MuteDesignSounds(bool mute) override { mutes.push_back(mute); }
    void ShowHelpTopic(int topic) override { topics.push_back(topic); }
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
    {
        // Noted before the base class asks, so the id is recorded whatever the answer is.
        asked.push_back(stringId);
        return FakeUiHost::MessageBoxRes(stringId, argument, type, owner);
    }

    bool walkthrough = false;
    // A design is open unless a test says otherwise; without one, F1 opens no topic.
    bool design = true;
    // One element per call, in order, so a repeated or missing mute shows as well as a wrong one.
    std::vector<bool> mutes;
    std::vector<int> topics;
    std::vector<int> asked;
};

class DialogTest : public UiTest
{
protected:
    // Declared before the guard, so it is built first and destroyed last: the guard never refers
    // to a program that is gone.
    DialogProgram program;
    ScopedHost<UiHost> guard{program};
};

class PlainBaseDialog : public BaseDialog
{
public:
    PlainBaseDialog() : BaseDialog(200, 120, L"Plain") {}
};

} // namespace

TEST_F(DialogTest, OpenDialogsPauseAndMuteTheWalkthroughTogether)
{
    program.walkthrough = true;
    {
        PlainBaseDialog first;
        // The dialog counts from its construction; it has not been shown or run.
        EXPECT_EQ(TheUiHost().PauseCount(), 1);
        {
            PlainBaseDialog second;
            EXPECT_EQ(TheUiHost().PauseCount(), 2);
        }
        // One closed: still paused and muted.
        EXPECT_EQ(TheUiHost().PauseCount(), 1);
        // Only the step from 0 to 1 mutes. The second dialog raised the count to 2 without another
        // call.
        EXPECT_EQ(program.mutes, std::vector<bool>{true});
    }
    EXPECT_EQ(TheUiHost().PauseCount(), 0);
    // Sound comes back once, when the last dialog brings the count down to 0.
    EXPECT_EQ(program.mutes, (std::vector<bool>{true, false}));
    // An extra close leaves the count at 0.
    BaseDialog::OnDialogClosed();
    EXPECT_EQ(TheUiHost().PauseCount(), 0);
}

TEST_F(DialogTest, AUserPauseOutlivesADialogAndNoSoundChangesOutsideTheWalkthrough)
{
    PerspToolbar toolbar(host.get());
    // The user's pause is one more step in the count the dialogs use, so the count goes from 1 to
    // 2 and back while a dialog is open and the animation stays paused.
    toolbar.OnPauseResume();
    EXPECT_EQ(TheUiHost().PauseCount(), 1);
    {
        PlainBaseDialog dialog;
        EXPECT_EQ(TheUiHost().PauseCount(), 2);
    }
    EXPECT_EQ(TheUiHost().PauseCount(), 1);
    EXPECT_TRUE(toolbar.Paused());
    toolbar.OnPauseResume();
    EXPECT_EQ(TheUiHost().PauseCount(), 0);
    EXPECT_FALSE(toolbar.Paused());
    // The walkthrough flag is off in this test, so the pauses are counted but the sounds are left
    // alone.
    EXPECT_TRUE(program.mutes.empty());
}

namespace {
// An edit stand-in that commits its text when it loses the focus.
class CommittingTestEdit : public Wnd
{
public:
    std::wstring typed, committed;

protected:
    // The only place where typed text becomes committed, so a dialog that reads the edit while it
    // still has the focus gets the old text.
    void OnKillFocus(Wnd*) override { committed = typed; }
};

class EditBaseDialog : public BaseDialog
{
public:
    EditBaseDialog() : BaseDialog(200, 120, L"Edit") { SetHelpTopic(570); }
    CommittingTestEdit edit;
    std::wstring exchanged;

protected:
    bool OnInitDialog() override
    {
        edit.CreateChild(this, {10, 10, 100, 30}, 100);
        return BaseDialog::OnInitDialog();
    }
    void DoDataExchange(DataExchange& dx) override
    {
        // Reads the committed text, not the typed one. It is right only if the focus has left the
        // edit before the exchange runs.
        if (dx.saveAndValidate)
            exchanged = edit.committed;
    }
};
} // namespace

TEST_F(DialogTest, OkCommitsTheFocusedEditFirstAndF1OpensTheTopicWithADesign)
{
    // The hook gets the dialog during DoModal and plays the user's part, ending with the command
    // that closes it.
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<EditBaseDialog&>(d);
        dialog.ShowWindow(true);
        dialog.edit.SetFocus();
        input->Key(VK_F1);
        // The second F1 comes without an open design and must add no topic, so the list below
        // holds 570 just once.
        program.design = false;
        input->Key(VK_F1);
        dialog.edit.typed = L"Gate";
        // Sending the command does not move the focus as a click on a button might. The dialog
        // itself has to take the focus from the edit before it reads it.
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    EditBaseDialog dialog;
    EXPECT_EQ(dialog.DoModal(host.get()), IDOK);
    SetModalHook({});
    EXPECT_EQ(dialog.exchanged, L"Gate");
    EXPECT_EQ(program.topics, std::vector<int>{570});
}

namespace {
class WizardTestPage : public WizardPage
{
public:
    WizardTestPage(int id, int next = 0) : WizardPage(id, 300, 200), next(next) {}
    // The answer to Next: 0 goes on to the following page in the list, any other value is the id
    // of the page to jump to.
    int next;
    int kills = 0, sets = 0;
    // When false, the page refuses to finish and the wizard stays open.
    bool finish = true;
    int OnWizardNext() override { return next; }
    void OnKillActive() override { ++kills; }
    void OnSetActive() override { ++sets; }
    bool OnWizardFinish() override { return finish; }

protected:
    bool OnInitDialog() override
    {
        // The heading is created under the id kHeadingId before the base class does its own setup.
        heading.Create(this, {5, 5, 200, 12}, kHeadingId, L"CAD Import Wizard");
        return WizardPage::OnInitDialog();
    }
    Static heading;
};

bool ButtonVisible(Button& b) { return b.IsWindowVisible(); }
bool ButtonEnabled(Button& b) { return b.IsWindowEnabled(); }
} // namespace

TEST_F(DialogTest, AOnePageWizardFinishesAtOnce)
{
    WizardTestPage only(100);
    WizardDialog wizard(host.get(), 1115);
    // The wizard is given plain pointers to pages on the stack. The pages are declared first and
    // so outlive it.
    wizard.pages = {&only};
    // The flags start at -1, a value the hook cannot produce, so a hook that never ran fails the
    // checks.
    int shownFinish = -1, shownNext = -1, backEnabled = -1, titleHeight = 0;
    SetModalHook([&](Dialog&) {
        wizard.ShowWindow(true);
        shownFinish = ButtonVisible(wizard.FinishButton());
        shownNext = ButtonVisible(wizard.NextButton());
        backEnabled = ButtonEnabled(wizard.BackButton());
        titleHeight = wizard.TitleFont().pixelHeight;
        EXPECT_EQ(TheUiHost().PauseCount(), 1);
        // The first page is already active when the hook runs, without any command.
        EXPECT_TRUE(only.active);
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kFinishId, 0), 0);
    });
    // Finishing has its own result, distinct from the IDCANCEL of a cancelled wizard.
    EXPECT_EQ(wizard.DoModal(host.get()), 3346);
    SetModalHook({});
    EXPECT_EQ(shownFinish, 1);
    EXPECT_EQ(shownNext, 0);
    // There is no page before the first, so Back is disabled.
    EXPECT_EQ(backEnabled, 0);
    EXPECT_EQ(titleHeight, 22);
    EXPECT_EQ(only.kills, 1); // finishing reads the page first
}

namespace {
// An owner window that notes the help requests it is sent.
class HelpOwner : public Wnd
{
public:
    std::vector<uintptr_t> requests;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // Only help requests are kept and answered here; everything else takes the normal way.
        if (msg != WM_HELP)
            return Wnd::OnMessage(msg, wParam, lParam);
        requests.push_back(wParam);
        return 1;
    }
};
} // namespace

TEST_F(DialogTest, F1WithoutATopicAsksTheOwnerAndAWizardAnswersOnItsPages)
{
    HelpOwner owner;
    // A window of its own rather than the test host, so that the requests reaching the owner can
    // be counted.
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 400, 300}));
    // A dialog without a topic passes the request to its owner, as from a window.
    SetModalHook([&](Dialog& d) {
        d.ShowWindow(true);
        d.SetFocus();
        input->Key(VK_F1);
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    PlainBaseDialog plain;
    plain.DoModal(&owner);
    EXPECT_EQ(owner.requests, std::vector<uintptr_t>{kHelpFromWindow});
    EXPECT_TRUE(program.topics.empty());
    // F1 on a wizard's page: the wizard's topic; a wizard without one leaves it to the owner.
    for (const int topic : {1115, 0}) {
        WizardTestPage page(100);
        WizardDialog wizard(&owner, topic);
        wizard.pages = {&page};
        SetModalHook([&](Dialog&) {
            // The focus is on the page, not on the wizard's frame, so the key has to travel from
            // the page up to the wizard.
            page.SetFocus();
            input->Key(VK_F1);
            // Cancelling on the first page asks nothing, so no answer has to be prepared.
            wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kCancelId, 0), 0);
        });
        wizard.DoModal(&owner);
    }
    SetModalHook({});
    EXPECT_EQ(program.topics, std::vector<int>{1115});
    // One request came from the plain dialog and one from the wizard with topic 0. The wizard with
    // topic 1115 answered by itself and passed nothing on.
    EXPECT_EQ(owner.requests, (std::vector<uintptr_t>{kHelpFromWindow, kHelpFromWindow}));
}

TEST_F(DialogTest, WizardStepsSkipsAndComesBackByTheList)
{
    // The first page names 300 as its next, so it jumps over the middle one. The other two keep
    // the default 0.
    WizardTestPage first(100, 300), middle(200), last(300);
    WizardDialog wizard(host.get(), 0);
    wizard.pages = {&first, &middle, &last};
    DialogScript script;
    // The answers are used up in order: the first cancel gets No, the second gets Yes.
    script.AnswerMessageBox(IDNO);
    script.AnswerMessageBox(IDYES);
    SetModalHook([&](Dialog&) {
        wizard.ShowWindow(true);
        EXPECT_TRUE(ButtonVisible(wizard.NextButton()));
        EXPECT_FALSE(ButtonVisible(wizard.FinishButton()));
        // The first page jumps to the last one, skipping the middle.
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kNextId, 0), 0);
        EXPECT_TRUE(last.active);
        // A page gets its window only when it is first reached, so the skipped one has none yet.
        EXPECT_FALSE(middle.created);
        EXPECT_TRUE(ButtonVisible(wizard.FinishButton()));
        EXPECT_FALSE(ButtonVisible(wizard.NextButton()));
        EXPECT_TRUE(ButtonEnabled(wizard.BackButton()));
        // Back goes to the list's predecessor, not to where the jump came from.
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kBackId, 0), 0);
        // The last page was reached from the first, but Back steps one place in the list: from
        // index 2 to index 1.
        EXPECT_TRUE(middle.active);
        // The buttons follow the page shown: in the middle Next is back and Finish is hidden
        // again.
        EXPECT_TRUE(ButtonVisible(wizard.NextButton()));
        EXPECT_FALSE(ButtonVisible(wizard.FinishButton()));
        EXPECT_TRUE(ButtonEnabled(wizard.BackButton()));
        // Enter does nothing; Esc asks first on a later page: No stays, Yes cancels.
        wizard.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        EXPECT_FALSE(wizard.IsEnded());
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kCancelId, 0), 0);
        EXPECT_FALSE(wizard.IsEnded());
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kCancelId, 0), 0);
    });
    EXPECT_EQ(wizard.DoModal(host.get()), IDCANCEL);
    SetModalHook({});
    ASSERT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_EQ(script.MessageBoxes()[0].text, L"Are you sure you want to cancel the wizard?");
    EXPECT_EQ(script.MessageBoxes()[0].type & MB_TYPEMASK, MB_YESNO);
    // Asked as the program asks its questions, under its caption.
    EXPECT_EQ(program.asked, (std::vector<int>{6168, 6168}));
}

TEST_F(DialogTest, CancelOnTheFirstPageAsksNothingAndARefusingPageKeepsTheWizard)
{
    WizardTestPage first(100), second(200);
    // Makes the last page answer false to Finish.
    second.finish = false;
    WizardDialog wizard(host.get(), 0);
    wizard.pages = {&first, &second};
    DialogScript script;
    SetModalHook([&](Dialog&) {
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kNextId, 0), 0);
        // The refused Finish leaves the wizard running, and Back still works after it.
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kFinishId, 0), 0);
        EXPECT_FALSE(wizard.IsEnded());
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kBackId, 0), 0);
        EXPECT_FALSE(ButtonEnabled(wizard.BackButton()));
        // It is the current page that counts: the user has been on the second page, but is on the
        // first again and is not asked.
        wizard.SendMessage(WM_COMMAND, MakeWParam(WizardDialog::kCancelId, 0), 0);
    });
    EXPECT_EQ(wizard.DoModal(host.get()), IDCANCEL);
    SetModalHook({});
    EXPECT_TRUE(script.MessageBoxes().empty());
}

TEST_F(DialogTest, WizardTitleScalesWithTheDpi)
{
    // Set before the wizard is built, so that its title font is made at the new resolution.
    InitUiMetrics(144);
    WizardTestPage only(100);
    WizardDialog wizard(host.get(), 0);
    wizard.pages = {&only};
    int height = 0;
    SetModalHook([&](Dialog&) { height = wizard.TitleFont().pixelHeight; });
    wizard.DoModal(host.get());
    SetModalHook({});
    InitUiMetrics(96);
    // At 96 dpi the title is 22 px high, as the one-page test checks; 22 * 144 / 96 is 33.
    EXPECT_EQ(height, 33);
}

TEST_F(DialogTest, PromptOnceTickedIsNotShownAgainHoweverItCloses)
{
    enum Close { kOk, kEscape, kCloseBox };
    // Three ways to close, each with and without the tick, make six runs, each with a fresh
    // dialog.
    for (Close how : {kOk, kEscape, kCloseBox}) {
        for (bool tick : {true, false}) {
            PromptOnceDlg dialog(L"3D Design Wizard", L"Pick a lot size first.");
            SetModalHook([&](Dialog&) {
                dialog.ShowWindow(true);
                EXPECT_EQ(dialog.GetWindowText(), L"3D Design Wizard");
                EXPECT_EQ(dialog.GetDlgItem(PromptOnceDlg::kMessageId)->GetWindowText(), L"Pick a lot size first.");
                if (tick)
                    input->Click(&dialog.CheckBox(), {6, dialog.CheckBox().GetClientRect().bottom / 2});
                if (how == kOk) {
                    input->Click(&dialog.OkButton(), {5, 5});
                    // The button's command is posted, so it has to be delivered here before the
                    // dialog can end.
                    PumpPostedMessages();
                }
                else if (how == kEscape)
                    input->Key(VK_ESCAPE);
                else
                    dialog.SendMessage(WM_CLOSE, 0, 0);
            });
            dialog.DoModal(host.get());
            SetModalHook({});
            // Only the tick decides: Escape and the close box keep it just as OK does.
            EXPECT_EQ(dialog.showAgain, tick ? 0 : 1) << how << tick;
        }
    }
}

// The message is a paragraph or two, longer than the box is wide: it is broken into lines at
// its blanks and line feeds, none of them cut at the box's right edge.
TEST_F(DialogTest, PromptOnceBreaksItsMessageIntoLines)
{
    const std::wstring text = L"When finished editing your 3D design, click File > Exit and return to Sodwick ZezavPlan "
                              L"2023.\n\nTo cancel, simply exit without making any changes. You can also undo any "
                              L"changes once you return to Sodwick ZezavPlan 2023.";
    PromptOnceDlg dialog(L"3D Design Wizard", text);
    DrawBitmap message;
    SetModalHook([&](Dialog&) {
        dialog.ShowWindow(true);
        // The picture is taken while the dialog is open, because the next line closes it.
        message = dialog.GetDlgItem(PromptOnceDlg::kMessageId)->Grab();
        dialog.SendMessage(WM_CLOSE, 0, 0);
    });
    dialog.DoModal(host.get());
    SetModalHook({});
    ASSERT_GT(message.Width(), 100);
    // Rows holding dark text, gathered into lines (runs of such rows).
    const uint32_t ground = message.Pixel(message.Width() - 1, message.Height() - 1) & 0xFFFFFF;
    int lines = 0, rightmostInk = 0;
    bool inLine = false;
    for (int y = 0; y < message.Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < message.Width(); ++x) {
            const uint32_t p = message.Pixel(x, y) & 0xFFFFFF;
            // Dark means unlike the background and with a channel sum under 300 out of 765, so the
            // faint edges of smoothed letters are not counted.
            if (p != ground && ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300) {
                ink = true;
                rightmostInk = std::max(rightmostInk, x);
            }
        }
        // Adds 1 only where an inked row follows a blank one. Rows blank, ink, ink, blank, ink
        // make 2 lines.
        lines += ink && !inLine;
        inLine = ink;
    }
    // Two paragraphs of about 90 and 120 characters in a box some 50 characters wide.
    EXPECT_GE(lines, 4);
    // Ink in the last two columns would mean that a line was cut off at the edge instead of
    // broken.
    EXPECT_LT(rightmostInk, message.Width() - 2);
}

TEST_F(DialogTest, AppPromptOnceWritesTheProfileWhenTicked)
{
    TempFolder home;
    // Done before the profile is touched, so the values written here go to the temporary folder.
    home.UseAsHome();
    int shown = 0;
    SetModalHook([&](Dialog& d) {
        ++shown;
        auto& dialog = static_cast<PromptOnceDlg&>(d);
        // Sets the box's state directly rather than by a click, as only the value stored
        // afterwards matters here.
        dialog.CheckBox().state = 0;
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    App::PromptOnce(L"3D Design Wizard", L"first", "DesignWizInfoEdit");
    // The first call stored 0 under this key, so the second one returns without showing a dialog
    // and the count stays at 1.
    App::PromptOnce(L"3D Design Wizard", L"second", "DesignWizInfoEdit");
    // Any stored value but 1 keeps the prompt away.
    AppProfile::WriteInt("Settings", "DesignWizInfoCreate", 2);
    App::PromptOnce(L"3D Design Wizard", L"never", "DesignWizInfoCreate");
    SetModalHook({});
    EXPECT_EQ(shown, 1);
    // The default is 1, so the 0 can only come from a value that was really written.
    EXPECT_EQ(AppProfile::GetInt("Settings", "DesignWizInfoEdit", 1), 0);
}

TEST_F(DialogTest, PerspToolbarLaysOutItsButtonsAndShowsThePause)
{
    PerspToolbar toolbar(host.get());
    toolbar.MoveWindow({0, 0, 380, RowHeight() + BaseUnitY()});
    const int w = BaseUnitX() * 18 / 4;
    // The distance from one button's left edge to the next: the button's width and a gap of three
    // quarters of a base unit.
    const int p = w + BaseUnitX() * 3 / 4;
    const int y = BaseUnitY() * 3 / 8;
    auto at = [&](Button& b) { return b.GetWindowRect(); };
    EXPECT_EQ(at(toolbar.EnvironmentButton()), (Rect{0, y, w, y + RowHeight()}));
    EXPECT_EQ(at(toolbar.GraphicsButton()), (Rect{p, y, p + w, y + RowHeight()}));
    EXPECT_EQ(at(toolbar.PauseButton()), (Rect{2 * p, y, 2 * p + w, y + RowHeight()}));
    EXPECT_EQ(toolbar.PauseButton().icon, 20);
    // The right end of the toolbar, clear of the buttons, where the words appear.
    const Rect textArea{250, 0, 380, RowHeight() + BaseUnitY()};
    // Taken before the click as the comparison: the area holds no dark pixel while the animation
    // runs.
    const PixelStats running = Stats(toolbar.Grab(), textArea);
    input->Click(&toolbar.PauseButton(), {4, 4});
    // The button's command is posted, so the pause shows only once the messages have been
    // delivered.
    PumpPostedMessages();
    EXPECT_TRUE(toolbar.Paused());
    EXPECT_EQ(toolbar.PauseButton().icon, 19);
    EXPECT_EQ(toolbar.PausedText(), L"   Animation Paused");
    const PixelStats paused = Stats(toolbar.Grab(), textArea);
    EXPECT_EQ(running.dark, 0);
    EXPECT_GT(paused.dark, 20); // the words at the right end
    input->Click(&toolbar.PauseButton(), {4, 4});
    PumpPostedMessages();
    // A second click resumes, and the icon goes back from 19 to 20.
    EXPECT_EQ(toolbar.PauseButton().icon, 20);
}
