#pragma once

// The program's side of a wait for another program it started and hands the user over to (a
// design or a picture edited in the other program). For as long as the hold lasts:
// - no window of the program holds the mouse or the keyboard: a capture (a hovered button's),
//   a menu's or a grabbing window's grab is let go when the hold begins, so that the other
//   program's windows get the pointer and the keys;
// - the program's windows still draw themselves when the window system uncovers them, so they
//   never show the other program's pixels;
// - they hear no input: mouse, keys, wheel, drags and the window manager's close are dropped,
//   as is whatever of it is still queued when the hold ends, so nothing meant for the other
//   program reaches this one afterwards;
// - no timer fires and no posted message is delivered: they wait for the hold to end.
#include <vector>

class QObject;
class QWidget;

class WindowInputHold
{
public:
    WindowInputHold();
    ~WindowInputHold();
    WindowInputHold(const WindowInputHold&) = delete;
    WindowInputHold& operator=(const WindowInputHold&) = delete;

    // Handles what the window system has sent (paints, window changes) without waiting.
    void Pump();
    // The program's windows that the window manager minimised during the hold (a dialog goes
    // with the window that owns it) are shown again; the modal dialog, when one runs, is raised
    // and activated last, since it is the window that takes the input. The main window is its
    // caller's to restore first.
    void RestoreWindows();

private:
    QObject* m_dropper = nullptr;
    // The top-level windows already minimised when the hold began: the user's, left as they are.
    std::vector<QWidget*> m_minimisedBefore;
};
