#pragma once

// Menus opened from the keyboard, as a user does, on a machine that may be slow to answer.
#include "app/tests-gui/RunFrames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QWidget>

// The frame made the active window, as a click on it would: menu keys reach only the active one.
inline bool ActivateFrame(QWidget* frame)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        frame->activateWindow();
        RunFrames(100);
        if (QApplication::activeWindow() == frame->window())
            return true;
    }
    return false;
}

// The popup menu the step opens (one other than below), or null. A loaded machine can take
// seconds to show it, and a key it lost is given again.
template <class Step>
QMenu* OpenPopup(QMenu* below, const Step& step)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        step();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 8000) {
            RunFrames(50);
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (popup && popup != below) {
                RunFrames(200); // the menu settles before its item's letter
                return popup;
            }
        }
    }
    return nullptr;
}

// Alt and the menu's letter on the frame; the menu that opened, or null.
inline QMenu* OpenMenuByKey(QWidget* frame, Qt::Key letter)
{
    ActivateFrame(frame);
    return OpenPopup(nullptr, [&] { QTest::keyClick(frame, letter, Qt::AltModifier); });
}
