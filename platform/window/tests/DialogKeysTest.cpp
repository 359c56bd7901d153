// A dialog's keyboard, as the platform's dialog manager gave it: the keys come through the
// toolkit's own path (a key pressed at the dialog's window), the dialog runs its modal loop.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogCodes.h"
#include "platform/window/EditWnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/QtWindow.h"
#include "platform/window/WindowMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class KeysTestApp
{
public:
    KeysTestApp() { EXPECT_TRUE(StartWindowSystem()); }
    ~KeysTestApp() { StopWindowSystem(); }
};

// A label: no tab stop.
class KeysLabel : public Wnd
{
protected:
    unsigned OnGetDlgCode() override { return DLGC_STATIC; }
};

// A push button or check box as the programs make them: BM_CLICK is its click, which posts its
// id to the parent; a check box flips.
class KeysButton : public Wnd
{
public:
    bool check = false;
    bool checked = false;
    int clicks = 0;

protected:
    unsigned OnGetDlgCode() override { return DLGC_BUTTON; }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg != BM_CLICK)
            return Wnd::OnMessage(msg, wParam, lParam);
        ++clicks;
        if (check)
            checked = !checked;
        GetParent()->PostMessage(WM_COMMAND, static_cast<uintptr_t>(GetDlgCtrlID()), 0);
        return 0;
    }
};

class KeysRadio : public KeysButton
{
public:
    bool selected = false;
    bool groupStart = false;

protected:
    unsigned OnGetDlgCode() override
    {
        return DLGC_BUTTON | DLGC_RADIOBUTTON | (groupStart ? DLGC_GROUPSTART : 0u);
    }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg == BM_GETCHECK)
            return selected ? 1 : 0;
        if (msg == BM_CLICK)
            for (Wnd* sibling : GetParent()->Children())
                if (auto* radio = dynamic_cast<KeysRadio*>(sibling))
                    radio->selected = radio == this;
        return KeysButton::OnMessage(msg, wParam, lParam);
    }
};

// The tabs of two pages: a step shows the other page.
class KeysTabs : public Wnd
{
public:
    std::vector<Wnd*> pages;
    int shown = 0;

protected:
    unsigned OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_PAGETABS; }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg != kStepPageMessage)
            return Wnd::OnMessage(msg, wParam, lParam);
        shown = (shown + (wParam ? 1 : int(pages.size()) - 1)) % int(pages.size());
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i]->ShowWindow(int(i) == shown);
        return 1;
    }
};

// A window of the owner that counts the keys it hears.
class KeysCounter : public Wnd
{
public:
    int keys = 0;

protected:
    bool OnKeyDown(int) override
    {
        ++keys;
        return true;
    }
};

// In creation order: a label "&Name:", the name field, a label, a check box, a disabled button,
// radio buttons of two groups (the second of the first group selected), two pages (plain windows
// holding a button each, the second hidden), the pages' tabs, OK and Cancel. Its tab stops:
// name, check, radio b, radio d, page 1's button, tabs, OK, Cancel.
class KeysDialog : public Dialog
{
public:
    KeysDialog() : Dialog(400, 300, L"Keys") {}
    KeysLabel nameLabel, plainLabel;
    EditWnd name;
    KeysButton check, greyed, ok, cancel, onPage1, onPage2;
    KeysRadio a, b, c, d, e;
    Wnd page1, page2;
    KeysTabs tabs;

protected:
    bool OnInitDialog() override
    {
        nameLabel.CreateChild(this, {10, 10, 60, 24}, 0);
        nameLabel.SetWindowText(L"&Name:");
        name.Create(this, {70, 10, 200, 30}, 10);
        name.SetWindowText(L"Saved Perspective viewpoint 1");
        plainLabel.CreateChild(this, {10, 40, 60, 54}, 0);
        plainLabel.SetWindowText(L"&Options");
        check.check = true;
        check.CreateChild(this, {70, 40, 200, 60}, 11);
        greyed.CreateChild(this, {210, 40, 260, 60}, 12);
        greyed.EnableWindow(false);
        a.CreateChild(this, {10, 70, 60, 90}, 20);
        b.CreateChild(this, {70, 70, 120, 90}, 21);
        c.CreateChild(this, {130, 70, 180, 90}, 22);
        b.selected = true;
        d.groupStart = true;
        d.CreateChild(this, {190, 70, 240, 90}, 23);
        e.CreateChild(this, {250, 70, 300, 90}, 24);
        page1.CreateChild(this, {10, 100, 390, 200}, 0);
        onPage1.CreateChild(&page1, {10, 10, 90, 30}, 30);
        page2.CreateChild(this, {10, 100, 390, 200}, 0);
        onPage2.CreateChild(&page2, {10, 10, 90, 30}, 31);
        page2.ShowWindow(false);
        tabs.pages = {&page1, &page2};
        tabs.CreateChild(this, {10, 210, 390, 230}, 40);
        ok.CreateChild(this, {200, 260, 280, 290}, IDOK);
        cancel.CreateChild(this, {290, 260, 370, 290}, IDCANCEL);
        return Dialog::OnInitDialog();
    }
};

void Press(Dialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(dialog.Widget()->windowHandle(), key, modifiers);
}

// Runs the dialog modally with the steps done in its loop; one the steps leave open is ended
// with -1 after a while, so that a fault fails the test instead of hanging it.
int RunWithSteps(Dialog& dialog, Wnd* owner, std::function<void()> steps)
{
    QTimer::singleShot(0, steps);
    QTimer::singleShot(5000, [&dialog] {
        if (dialog.HasWindow() && !dialog.IsEnded())
            dialog.EndDialog(-1);
    });
    return dialog.DoModal(owner);
}

} // namespace

TEST(DialogKeys, TabWalksTheTabStopsInTheirOrderAndAFieldReachedSelectsItsText)
{
    KeysTestApp app;
    Wnd owner;
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 500, 400}, kWndVisible));
    KeysDialog dialog;
    std::vector<Wnd*> forward, backward;
    int start = 0, end = 0;
    bool openedOnName = false;
    const int result = RunWithSteps(dialog, &owner, [&] {
        openedOnName = Wnd::GetFocus() == &dialog.name;
        dialog.name.GetSel(start, end);
        for (int i = 0; i < 9; ++i) {
            Press(dialog, Qt::Key_Tab);
            forward.push_back(Wnd::GetFocus());
        }
        for (int i = 0; i < 9; ++i) {
            Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(Wnd::GetFocus());
        }
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(openedOnName) << "the dialog opens on its first tab stop, the name field";
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 29) << "the proposed name is selected, so that typing replaces it";
    const std::vector<Wnd*> expected = {&dialog.check, &dialog.b, &dialog.d, &dialog.onPage1, &dialog.tabs,
                                        &dialog.ok, &dialog.cancel, &dialog.name, &dialog.check};
    EXPECT_EQ(forward, expected) << "labels, the greyed button, the unselected radios and the hidden "
                                    "page's button are no tab stops; Tab wraps round";
    const std::vector<Wnd*> back = {&dialog.name, &dialog.cancel, &dialog.ok, &dialog.tabs, &dialog.onPage1,
                                    &dialog.d, &dialog.b, &dialog.check, &dialog.name};
    EXPECT_EQ(backward, back);
}

TEST(DialogKeys, SpacePressesTheFocusedButtonArrowsWalkTheRadioGroupAndCtrlTabStepsThePages)
{
    KeysTestApp app;
    Wnd owner;
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 500, 400}, kWndVisible));
    KeysDialog dialog;
    std::vector<Wnd*> radios;
    bool pageTwoShown = false, onPageTwo = false, backOnPageOne = false;
    const int result = RunWithSteps(dialog, &owner, [&] {
        Press(dialog, Qt::Key_Tab);   // the check box
        Press(dialog, Qt::Key_Space); // ticked
        Press(dialog, Qt::Key_Tab);   // radio b, the group's selected one
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
            Press(dialog, key);
            radios.push_back(Wnd::GetFocus());
        }
        Press(dialog, Qt::Key_Tab); // radio d, the next group's first
        Press(dialog, Qt::Key_Tab); // page 1's button
        Press(dialog, Qt::Key_Tab, Qt::ControlModifier);
        pageTwoShown = dialog.page2.IsWindowVisible() && !dialog.page1.IsWindowVisible();
        onPageTwo = Wnd::GetFocus() == &dialog.onPage2 || Wnd::GetFocus() == &dialog.name;
        Press(dialog, Qt::Key_PageUp, Qt::ControlModifier);
        backOnPageOne = dialog.page1.IsWindowVisible() && !dialog.page2.IsWindowVisible();
        dialog.cancel.SetFocus();
        Press(dialog, Qt::Key_Space); // Cancel pressed: the dialog ends
    });
    EXPECT_EQ(result, IDCANCEL) << "Space on the focused Cancel is its click";
    EXPECT_EQ(dialog.check.clicks, 1);
    EXPECT_TRUE(dialog.check.checked) << "Space ticks the focused check box";
    const std::vector<Wnd*> expected = {&dialog.c, &dialog.a, &dialog.b, &dialog.a};
    EXPECT_EQ(radios, expected) << "the arrows go round the first group only, selecting as they go";
    EXPECT_TRUE(dialog.a.selected && !dialog.b.selected && !dialog.c.selected);
    EXPECT_FALSE(dialog.d.selected) << "the second group is left as it was";
    EXPECT_TRUE(pageTwoShown) << "Ctrl+Tab shows the next page";
    EXPECT_TRUE(onPageTwo) << "the focus leaves the hidden page";
    EXPECT_TRUE(backOnPageOne) << "Ctrl+Page Up shows the previous page";
}

TEST(DialogKeys, AltAndALetterIsAMnemonicAndNeverTypedIntoTheField)
{
    KeysTestApp app;
    Wnd owner;
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 500, 400}, kWndVisible));
    KeysDialog dialog;
    std::wstring typed;
    Wnd* afterOptions = nullptr;
    Wnd* afterName = nullptr;
    RunWithSteps(dialog, &owner, [&] {
        Press(dialog, Qt::Key_End);
        Press(dialog, Qt::Key_U, Qt::AltModifier);
        Press(dialog, Qt::Key_G, Qt::AltModifier);
        typed = dialog.name.GetWindowText();
        Press(dialog, Qt::Key_O, Qt::AltModifier);
        afterOptions = Wnd::GetFocus();
        Press(dialog, Qt::Key_N, Qt::AltModifier);
        afterName = Wnd::GetFocus();
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(typed, L"Saved Perspective viewpoint 1") << "Alt+U and Alt+G name no control and type nothing";
    EXPECT_EQ(afterOptions, &dialog.check) << "a label's mnemonic reaches the control after it";
    EXPECT_EQ(dialog.check.clicks, 0) << "a label's mnemonic presses nothing";
    EXPECT_EQ(afterName, &dialog.name);
}

TEST(DialogKeys, NoKeyReachesTheWindowsBehindAModalDialog)
{
    KeysTestApp app;
    Wnd owner;
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 500, 400}, kWndVisible));
    KeysCounter view;
    ASSERT_TRUE(view.CreateChild(&owner, {0, 0, 500, 400}, 1));
    KeysDialog dialog;
    int whileOpen = -1;
    RunWithSteps(dialog, &owner, [&] {
        // Straight to the view's widget, as a window of its own (the view's GPU surface) gets
        // them from the window system past the toolkit's modal check.
        for (int key : {Qt::Key_Tab, Qt::Key_Space}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QCoreApplication::sendEvent(view.Widget(), &press);
        }
        whileOpen = view.keys;
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(whileOpen, 0);
    QKeyEvent after(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(view.Widget(), &after);
    EXPECT_EQ(view.keys, 1) << "the view hears its keys again once the dialog is gone";
}

namespace {

// A button drawn on a ground of its own colour.
class KeysGroundButton : public KeysButton
{
public:
    Color ground = 0xFFFFFF;

protected:
    void OnPaint(DrawContext& dc) override { dc.FillRect(GetClientRect(), ground); }
};

class KeysGroundDialog : public Dialog
{
public:
    KeysGroundDialog() : Dialog(200, 100, L"Grounds") {}
    KeysGroundButton light, dark;

protected:
    bool OnInitDialog() override
    {
        light.CreateChild(this, {10, 10, 90, 40}, 1);
        dark.ground = 0x303030;
        dark.CreateChild(this, {100, 10, 180, 40}, 2);
        return Dialog::OnInitDialog();
    }
};

} // namespace

TEST(DialogKeys, TheFocusMarkShowsOnALightAndOnADarkGround)
{
    KeysTestApp app;
    Wnd owner;
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 500, 400}, kWndVisible));
    KeysGroundDialog dialog;
    struct Seen
    {
        uint32_t light = 0, dark = 0;
    } onLight, onDark;
    const auto corner = [](Wnd& button) { return button.Grab().Image().pixel(1, 1) & 0xFFFFFFu; };
    RunWithSteps(dialog, &owner, [&] {
        Press(dialog, Qt::Key_Tab); // from the light button, the first tab stop, to the dark one
        Press(dialog, Qt::Key_Tab); // back to the light one
        onLight = {corner(dialog.light), corner(dialog.dark)};
        Press(dialog, Qt::Key_Tab);
        onDark = {corner(dialog.light), corner(dialog.dark)};
        dialog.EndDialog(IDOK);
    });
    // The mark's dots stand against the ground they cover: black on the light, white on the
    // dark; a control without the focus shows its ground.
    EXPECT_EQ(onLight.light, 0x000000u);
    EXPECT_EQ(onLight.dark, 0x303030u);
    EXPECT_EQ(onDark.light, 0xFFFFFFu);
    EXPECT_EQ(onDark.dark, 0xFFFFFFu);
}
