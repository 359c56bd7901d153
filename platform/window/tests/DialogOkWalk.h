#pragma once

// What the programs' dialog walks share: a command is given (by the caller: a toolbar button
// pressed through the window system, or the menu's command posted), and every modal dialog it
// shows has its OK button clicked at its centre through the toolkit's window-system path while
// the dialog's own loop runs. What each dialog answered is kept for the test to judge; a dialog
// without a shown OK button is ended as cancelled and not counted, and one that ignores its OK
// button is ended after a while so that the walk goes on.
#include "platform/window/Dialog.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace DialogOkWalk {

struct Walked
{
    std::wstring command;
    std::wstring title;
    bool ended = false;
    int result = 0;
};

// A press not yet let go: the window system hands its release to the window that took the press.
struct HeldPress
{
    QWindow* window = nullptr;
    QPoint at;
};

// Presses the left button at the widget's point through the window system, and holds it.
inline void PressAt(QWidget* widget, QPoint local, HeldPress& held)
{
    QWidget* top = widget->window();
    held.window = top->windowHandle();
    held.at = widget->mapTo(top, local);
    QTest::mousePress(held.window, Qt::LeftButton, Qt::NoModifier, held.at);
}

inline void Release(HeldPress& held)
{
    if (!held.window)
        return;
    QTest::mouseRelease(held.window, Qt::LeftButton, Qt::NoModifier, held.at);
    held.window = nullptr;
}

// A press and a release at the centre of the window, through the toolkit's window-system path.
inline void ClickCentre(Wnd& target)
{
    QWidget* top = target.Widget()->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    const Rect r = target.GetClientRect();
    const QPoint at = target.Widget()->mapTo(top, QPoint(r.Width() / 2, r.Height() / 2));
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The modal dialog shown now, or null.
inline Dialog* ShownDialog()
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

// Gives the command by `open` (which may leave a press held: it is let go once a dialog is up,
// or when `open` returns) and clicks OK in each dialog it shows; `beforeOk` may fill a dialog in
// first. `pump` runs the program's loop for a number of milliseconds.
inline std::vector<Walked> Walk(const std::wstring& command, const std::function<void(HeldPress&)>& open,
                                const std::function<void(int)>& pump,
                                const std::function<void(Dialog&)>& beforeOk = {})
{
    std::vector<Walked> walked;
    std::set<Dialog*> seen;
    HeldPress held;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        Dialog* dialog = ShownDialog();
        if (!dialog || seen.count(dialog))
            return;
        seen.insert(dialog);
        // The hand lets go of the button that opened the dialog once the dialog is up.
        Release(held);
        Wnd* ok = dialog->GetDlgItem(IDOK);
        if (!ok || !ok->Widget() || !ok->Widget()->isVisible()) {
            dialog->EndDialog(IDCANCEL);
            return;
        }
        if (beforeOk)
            beforeOk(*dialog);
        const size_t index = walked.size();
        walked.push_back({command, dialog->GetWindowText()});
        // The dialog's window goes before the object does: its end is read there.
        QObject::connect(dialog->Widget(), &QObject::destroyed, [&walked, index, dialog] {
            walked[index].ended = dialog->IsEnded();
            walked[index].result = dialog->Result();
        });
        ClickCentre(*ok);
    });
    QTimer giveUp;
    giveUp.setInterval(4000);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (Dialog* dialog = ShownDialog())
            dialog->EndDialog(-1);
    });
    poll.start();
    giveUp.start();
    open(held);
    Release(held);
    pump(100);
    poll.stop();
    giveUp.stop();
    return walked;
}

inline std::string Utf8(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

// Every walked dialog closed with OK by the click; at least one was walked where some are due.
inline void ExpectClosedWithOk(const std::vector<Walked>& walked, bool someDue = true)
{
    if (someDue) {
        ASSERT_FALSE(walked.empty()) << "no dialog with an OK button was opened";
    }
    for (const Walked& w : walked) {
        std::cout << "walked " << Utf8(w.command) << " (\"" << Utf8(w.title) << "\")\n";
        EXPECT_TRUE(w.ended && w.result == IDOK)
            << Utf8(w.command) << " (\"" << Utf8(w.title) << "\"): the click on OK "
            << (w.ended ? "ended it with " + std::to_string(w.result)
                        : std::string("did not end it"));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace DialogOkWalk
