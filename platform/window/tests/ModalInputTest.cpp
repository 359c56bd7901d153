// A modal dialog's loop hands the mouse and the keys to the dialog and its controls, whatever
// the owner's windows held when it opened. The input comes through the toolkit's own path, as
// the window system delivers it (press and release at a point of a window), not straight to a
// widget.
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/QtWindow.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(ModalDialogInput, ADialogRunWithoutAnOwnerOpensOverTheMainWindowOnTheScreen)
{
    // A tool asks for a number with no window at hand: the dialog belongs to the main window
    // (framed as its dialog, centred over it), and a question asked from within that dialog to
    // the dialog. A main window partly off the screen still has its dialog on the screen.
    ModalTestApp app;
    struct Case
    {
        Rect frame;
        const char* what;
    };
    const Case cases[] = {
        {{100, 80, 600, 480}, "a main window on the screen"},
        {{-400, -300, 100, 200}, "a main window reaching past the screen's top-left corner"},
    };
    for (const Case& c : cases) {
        Wnd frame;
        ASSERT_TRUE(frame.CreatePopup(nullptr, c.frame, kWndVisible));
        frame.MoveWindow(c.frame);
        SetMainWindow(frame.Handle());
        ModalOkDialog dialog, inner;
        Rect placed{}, innerPlaced{};
        Wnd* owner = nullptr;
        Wnd* innerOwner = nullptr;
        QRect screen;
        QTimer::singleShot(0, [&] {
            placed = dialog.GetWindowRect();
            QWidget* parent = dialog.Widget()->parentWidget();
            owner = parent == frame.Widget() ? &frame : nullptr;
            screen = dialog.Widget()->screen()->availableGeometry();
            QTimer::singleShot(0, [&] {
                innerPlaced = inner.GetWindowRect();
                QWidget* innerParent = inner.Widget()->parentWidget();
                innerOwner = innerParent == dialog.Widget() ? &dialog : nullptr;
                inner.EndDialog(IDOK);
            });
            inner.DoModal();
            dialog.EndDialog(IDOK);
        });
        QTimer::singleShot(3000, [&dialog] {
            if (dialog.HasWindow() && !dialog.IsEnded())
                dialog.EndDialog(-1);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
        EXPECT_EQ(owner, &frame) << c.what;
        EXPECT_EQ(innerOwner, &dialog) << c.what << ": the question asked from within the dialog";
        EXPECT_TRUE(screen.contains(QRect(placed.left, placed.top, placed.Width(), placed.Height())))
            << c.what << ": at " << placed.left << "," << placed.top << " " << placed.Width() << "x"
            << placed.Height();
        EXPECT_TRUE(placed.Width() == 240 && placed.Height() == 140) << c.what;
        if (c.frame.left >= 0) {
            // Centred over the main window's client area.
            const Point centre = frame.ClientToScreen(frame.GetClientRect().CenterPoint());
            EXPECT_LE(std::abs(placed.CenterPoint().x - centre.x), 1) << c.what;
            EXPECT_LE(std::abs(placed.CenterPoint().y - centre.y), 1) << c.what;
        }
        SetMainWindow(nullptr);
    }
}
