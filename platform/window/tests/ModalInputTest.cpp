// A modal dialog's loop hands the mouse and the keys to the dialog and its controls, whatever
// the owner's windows held when it opened. The input comes through the toolkit's own path, as
// the window system delivers it (press and release at a point of a window), not straight to a
// widget.
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/QtWindow.h"
#include "platform/window/WindowMessages.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ModalTestApp
{
public:
    ModalTestApp() { EXPECT_TRUE(StartWindowSystem()); }
    ~ModalTestApp() { StopWindowSystem(); }
};

// A push button as the programs make them: it takes the mouse on the press and posts its id to
// its parent when the button goes up over it.
class ModalClickButton : public Wnd
{
protected:
    void OnLButtonDown(unsigned, Point) override
    {
        m_down = true;
        SetCapture();
    }
    void OnLButtonUp(unsigned, Point point) override
    {
        if (!m_down)
            return;
        m_down = false;
        ReleaseCapture();
        if (GetClientRect().Contains(point) && GetParent())
            GetParent()->PostMessage(WM_COMMAND, static_cast<uintptr_t>(GetDlgCtrlID()), 0);
    }

private:
    bool m_down = false;
};

// A window of the owner that holds the mouse from its press on, as a toolbar button does whose
// press opens the dialog (its release never comes while the dialog runs).
class ModalPressedTool : public Wnd
{
protected:
    void OnLButtonDown(unsigned, Point) override { SetCapture(); }
};

// A list dropped below a control of the dialog: a popup of its own that takes the mouse.
class ModalDroppedList : public Wnd
{
public:
    int clicks = 0;

protected:
    void OnLButtonDown(unsigned, Point) override { ++clicks; }
};

class ModalOkDialog : public Dialog
{
public:
    ModalOkDialog() : Dialog(240, 140, L"Modal input") {}
    ModalClickButton ok;
    ModalClickButton field;
    ModalDroppedList list;

protected:
    bool OnInitDialog() override
    {
        ok.CreateChild(this, {150, 100, 230, 124}, IDOK);
        field.CreateChild(this, {10, 10, 120, 32}, 5);
        return Dialog::OnInitDialog();
    }
};

// A press and a release at the centre of the window, through the toolkit's window-system path.
void ModalClickCentre(Wnd& target)
{
    QWidget* top = target.Widget()->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    const Rect r = target.GetClientRect();
    const QPoint at = target.Widget()->mapTo(top, QPoint(r.Width() / 2, r.Height() / 2));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// Runs the dialog modally over the owner with the steps done in its loop; a dialog the steps did
// not end is ended with -1 after a while, so a fault fails the test instead of hanging it.
int RunModalWithSteps(ModalOkDialog& dialog, Wnd& owner, std::function<void()> steps,
                      int patienceMs = 3000)
{
    QTimer::singleShot(0, steps);
    QTimer::singleShot(patienceMs, [&dialog] {
        if (dialog.HasWindow() && !dialog.IsEnded())
            dialog.EndDialog(-1);
    });
    return dialog.DoModal(&owner);
}

struct ModalOwner
{
    Wnd frame;
    ModalPressedTool tool;
    ModalOwner()
    {
        EXPECT_TRUE(frame.CreatePopup(nullptr, {0, 0, 500, 400}, kWndVisible));
        EXPECT_TRUE(tool.CreateChild(&frame, {10, 10, 60, 40}, 7));
    }
};

} // namespace

TEST(ModalDialogInput, OkClickEndsTheDialogEvenWhileAWindowOfTheOwnerHeldTheMouse)
{
    ModalTestApp app;
    for (const bool ownerHeldTheMouse : {false, true}) {
        ModalOwner owner;
        if (ownerHeldTheMouse)
            owner.tool.SetCapture();
        ModalOkDialog dialog;
        EXPECT_EQ(
            RunModalWithSteps(dialog, owner.frame, [&dialog] { ModalClickCentre(dialog.ok); }),
            IDOK)
            << (ownerHeldTheMouse ? "the owner's window held the mouse" : "nothing held the mouse");
        EXPECT_NE(Wnd::GetCapture(), &owner.tool)
            << "the owner's press is over once a modal dialog opens";
    }
}

TEST(ModalDialogInput, ReturnIsTheOkButton)
{
    ModalTestApp app;
    ModalOwner owner;
    ModalOkDialog dialog;
    EXPECT_EQ(RunModalWithSteps(
                  dialog, owner.frame,
                  [&dialog] { QTest::keyClick(dialog.Widget()->windowHandle(), Qt::Key_Return); }),
              IDOK);

    // A greyed OK button takes no Return: the dialog stays open.
    ModalOkDialog greyed;
    EXPECT_EQ(RunModalWithSteps(
                  greyed, owner.frame,
                  [&greyed] {
                      greyed.ok.EnableWindow(false);
                      QTest::keyClick(greyed.Widget()->windowHandle(), Qt::Key_Return);
                  },
                  300),
              -1);
}

TEST(ModalDialogInput, APopupDroppedFromAControlTakesTheMouse)
{
    ModalTestApp app;
    ModalOwner owner;
    ModalOkDialog dialog;
    const int result = RunModalWithSteps(dialog, owner.frame, [&dialog] {
        const Point below = dialog.field.ClientToScreen({0, dialog.field.GetClientRect().bottom});
        ASSERT_TRUE(dialog.list.CreatePopup(&dialog.field,
                                            {below.x, below.y, below.x + 110, below.y + 60},
                                            kWndVisible | kWndToolTip));
        dialog.list.SetCapture();
        ModalClickCentre(dialog.list);
        ModalClickCentre(dialog.list);
        dialog.list.DestroyWindow();
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.list.clicks, 2);
}
