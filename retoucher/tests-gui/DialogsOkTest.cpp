// Every dialog of Sodwick Retoucher's menus that has an OK button, on a real X server: opened as
// a person opens it (its toolbar button pressed where the toolbar has one, else its menu
// command), its OK button clicked at its centre through the toolkit's window-system path while
// its modal loop runs; each closes with OK (Blur's with 50 typed into its Amount). The dialogs are
// the menus' own: every command whose menu text ends with "..." (the menus' mark of a command that
// asks first), but for the Help menu's, which hand over to other programs.
#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/MainTools.h"
#include "retoucher/tests-gui/ScriptedStroke.h"
#include "retoucher/tests-gui/WindowTestSupport.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "ui/Toolbar.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace retoucher {
namespace {

namespace fs = std::filesystem;

const testing::Environment* const kWindowSystem =
    testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

struct Walked
{
    std::wstring command;
    std::wstring title;
    bool ended = false;
    int result = 0;
};

// A press and a release at the centre of the window, through the toolkit's window-system path.
void ClickCentre(Wnd& target, bool press = true, bool release = true)
{
    QWidget* top = target.Widget()->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    const Rect r = target.GetClientRect();
    const QPoint at = target.Widget()->mapTo(top, QPoint(r.Width() / 2, r.Height() / 2));
    if (press)
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    if (release)
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The modal dialog shown now, or null.
Dialog* ShownDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return nullptr;
    const QRect r = modal->geometry();
    for (Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()}); w; w = w->GetParent())
        if (auto* dialog = dynamic_cast<Dialog*>(w))
            return dialog;
    return nullptr;
}

// Opens the command's dialog and clicks its OK button in the dialog's own loop; what happened.
// The toolbar's button is pressed through the window system when the toolbar has the command.
std::vector<Walked> Walk(AppWin& win, uint32_t command, const std::wstring& text)
{
    std::vector<Walked> walked;
    Dialog* clicked = nullptr;
    // The toolbar's window and point of a press not yet let go.
    QWindow* pressedIn = nullptr;
    QPoint pressedAt;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        Dialog* dialog = ShownDialog();
        if (!dialog || dialog == clicked)
            return;
        clicked = dialog;
        // The hand lets go of the toolbar's button once the dialog is up. The window system
        // hands the release to the window that took the press (it holds the pointer).
        if (pressedIn) {
            QTest::mouseRelease(pressedIn, Qt::LeftButton, Qt::NoModifier, pressedAt);
            pressedIn = nullptr;
        }
        Wnd* ok = dialog->GetDlgItem(IDOK);
        if (!ok) {
            dialog->EndDialog(IDCANCEL);
            return;
        }
        // Blur's Amount typed before OK: the field's value is taken when the click leaves it.
        if (Wnd* amount = dialog->GetDlgItem(3000);
            amount && dialog->GetWindowText() == L"Blur Picture") {
            ClickCentre(*amount);
            QTest::keyClick(dialog->Widget()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            for (const char digit : {'5', '0'})
                QTest::keyClick(dialog->Widget()->windowHandle(), digit);
        }
        const size_t index = walked.size();
        walked.push_back({text, dialog->GetWindowText()});
        // The dialog's window goes before the object does: its end is read there.
        QObject::connect(dialog->Widget(), &QObject::destroyed, [&walked, index, dialog] {
            walked[index].ended = dialog->IsEnded();
            walked[index].result = dialog->Result();
        });
        ClickCentre(*ok);
    });
    // A dialog that ignores its OK button is ended here, so that the walk goes on.
    QTimer giveUp;
    giveUp.setInterval(4000);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (Dialog* dialog = ShownDialog())
            dialog->EndDialog(-1);
    });
    poll.start();
    giveUp.start();
    // The window's two button strips: the command bar along the top and the tool palette.
    Toolbar* toolbar = nullptr;
    const ToolbarButton* button = nullptr;
    for (Toolbar* bar :
         {win.GetMainTools() ? win.GetMainTools()->Bar() : nullptr, win.GetToolbar()}) {
        if (!bar)
            continue;
        for (const auto& b : bar->Buttons())
            if (!button && b->visible && b->command == static_cast<int>(command)) {
                button = b.get();
                toolbar = bar;
            }
    }
    if (button) {
        // The press opens the dialog (the toolbar's buttons act on the press).
        QWidget* top = toolbar->Widget()->window();
        pressedIn = top->windowHandle();
        pressedAt = toolbar->Widget()->mapTo(
            top, QPoint(button->rect.CenterPoint().x, button->rect.CenterPoint().y));
        QTest::mousePress(pressedIn, Qt::LeftButton, Qt::NoModifier, pressedAt);
        PumpFor(200);
        if (pressedIn)
            QTest::mouseRelease(pressedIn, Qt::LeftButton, Qt::NoModifier, pressedAt);
    } else {
        win.PostMessage(WM_COMMAND, command, 0);
        PumpFor(200);
    }
    PumpFor(100);
    poll.stop();
    giveUp.stop();
    return walked;
}

TEST(EditorDialogs, EveryMenuDialogWithAnOkButtonClosesWithOkWhenItIsClicked)
{
    ASSERT_TRUE(StartWindowSystem());
    const fs::path folder = FreshTestFolder("retoucher-dialogs");
    // A picture with something for the filters to change: a checkerboard.
    Image image;
    ASSERT_TRUE(image.Create(120, 90));
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            image.Row(y)[x] = ((x / 3 + y / 3) % 2) ? 0xFFFFFFu : 0x203040u;
    const fs::path a = folder / "a.png";
    ASSERT_TRUE(image.SaveFile(FromNativePath(a.string())));
    App app({Utf8ToWide(a.string())});
    LocateProgramFolder();
    ASSERT_TRUE(app.InitInstance());
    PumpFor(300);
    AppWin* win = AppWin::Current();
    ASSERT_TRUE(win);
    // File dialogs and questions are answered as cancelled.
    DialogScript script;

    std::vector<Walked> walked;
    const MenuHandle bar = win->Menu();
    const int menus = GetMenuItemCount(bar);
    for (int m = 0; m < menus; ++m) {
        if (GetMenuItemTextAt(bar, m) == L"&Help")
            continue;
        const MenuHandle menu = GetSubMenu(bar, m);
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            const uint32_t command = GetMenuItemId(menu, i);
            std::wstring text = GetMenuItemTextAt(menu, i);
            text = text.substr(0, text.find(L'\t'));
            if (command == 0 || text.size() < 3 || text.compare(text.size() - 3, 3, L"...") != 0 ||
                !IsMenuItemEnabled(bar, command))
                continue;
            for (Walked& w : Walk(*win, command, text))
                walked.push_back(w);
        }
    }
    ASSERT_FALSE(walked.empty()) << "no dialog with an OK button was opened";
    bool blur = false;
    for (const Walked& w : walked) {
        std::cout << "walked " << WideToUtf8(w.command) << " (\"" << WideToUtf8(w.title) << "\")\n";
        blur |= w.title == L"Blur Picture";
        EXPECT_TRUE(w.ended && w.result == IDOK)
            << WideToUtf8(w.command) << " (\"" << WideToUtf8(w.title) << "\"): the click on OK "
            << (w.ended ? "ended it with " + std::to_string(w.result)
                        : std::string("did not end it"));
    }
    EXPECT_TRUE(blur) << "the Tools menu's Blur... was not among the dialogs";
    EXPECT_EQ(EditorSettings::CurrentOrDefaults().blurAmount, 50)
        << "Blur's Amount typed before OK";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    script.AnswerMessageBox(IDNO);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
}

} // namespace
} // namespace retoucher
