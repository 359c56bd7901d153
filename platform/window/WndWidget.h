#pragma once

// Inside the layer only: the Qt widgets behind Wnd objects, and the layer's shared state
// (capture, focus, timers, posted messages, the scripted cursor).
#include "platform/window/QtWindow.h"
#include "platform/window/Wnd.h"

#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class QEvent;
class QWindow;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// What every widget of a Wnd knows: its owner (null once the Wnd let go of it).
class WndLink
{
public:
    Wnd* owner = nullptr;
};

// Calls the protected handlers of Wnd for the widgets and the scripted input.
class WndEvents
{
public:
    static void Mouse(Wnd* target, WndMessage::Kind kind, Point point, unsigned flags);
    // Answers true when the key was consumed.
    // alt: Alt was held with the key (a dialog's mnemonic).
    static bool Key(Wnd* target, WndMessage::Kind kind, int key, unsigned flags = 0,
                    bool fieldKey = false, bool alt = false);
    // Offers the wheel to the window, then to its parents; true when one took it.
    static bool Wheel(Wnd* target, Point point, unsigned flags, int delta);
    // Paints the dirty part of the widget (widget coordinates).
    static void Paint(Wnd* owner, QWidget* widget, const QRect& dirty);
    static void PaintInto(Wnd* owner, DrawContext& dc) { owner->OnPaint(dc); }
    static void Size(Wnd* owner, int cx, int cy) { owner->OnSize(cx, cy); }
    static void Focus(Wnd* owner);
    static void Enable(Wnd* owner, bool on) { owner->OnEnable(on); }
    static bool Paste(Wnd* owner) { return owner->OnPaste(); }
    static void Timer(Wnd* owner, int id) { owner->OnTimer(id); }
    static bool HitCaption(Wnd* owner, Point point) { return owner->OnHitCaption(point); }
    static intptr_t Message(Wnd* owner, unsigned msg, uintptr_t w, intptr_t l)
    {
        return owner->OnMessage(msg, w, l);
    }
};

// The widget of a plain window (WndWidget) and of an edit (WndLineEdit).
class WndWidget : public QWidget, public WndLink
{
public:
    explicit WndWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}
    // The GPU draws the window: Qt paints nothing on it.
    bool gpuSurface = false;
    QWidget* gpuContainer = nullptr; // hosts gpuWindow; a child of this widget
    QWindow* gpuWindow = nullptr;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class WndLineEdit : public QLineEdit, public WndLink
{
public:
    explicit WndLineEdit(QWidget* parent);
    Color border = 0;
    bool drawBorder = false;

    // A field shows its selection only while it has the keyboard focus, as the platform's edits
    // do: without it the selection stays (GetSel, typing after the focus comes back) but is drawn
    // in the field's own colours. Called again whenever the field's colours change.
    void ShowSelection(bool shown);
    // Whether the field takes the key for its own editing (typing, moving the caret, its
    // clipboard, select-all and undo keys): asked as Qt asks a focused widget before its
    // shortcuts, with nothing done.
    bool EditsWith(const QKeyEvent& key);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The widget of a rich edit (RichEditWnd.cpp), owned by the Wnd.
QWidget* MakeRichEditWidget(QWidget* parent, Wnd* owner);

// Shared handling of the widgets' events; true when the event was handled.
bool HandleWndEvent(QWidget* widget, WndLink& link, QEvent* event);
// True while the window system's focus change reaches the program's windows (a field's kill-focus
// handler runs inside it): a modal box opened then would not take the keys.
bool InSystemFocusChange();

struct WndTimer
{
    Wnd* wnd = nullptr;
    int id = 0;
    int interval = 0;
    uint64_t due = 0;
};

struct WndPosted
{
    Wnd* wnd = nullptr;
    unsigned msg = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

struct WndState
{
    Wnd* capture = nullptr;
    Wnd* focus = nullptr;
    std::vector<Wnd*> windows; // every Wnd with a widget, in creation order
    std::vector<WndTimer> timers;
    std::deque<WndPosted> posted;
    std::optional<Point> scriptedCursor;
    // The script's mouse buttons held (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON) while a script exists.
    std::optional<unsigned> scriptedButtons;
    bool scriptedActive = false;
    // The window dragged by its own caption, and the pointer's last screen point of the drag.
    Wnd* dragging = nullptr;
    Point dragPointer;
    Rect dragRect; // where the drag last put the window
    // MK_SHIFT and MK_CONTROL of the input event being handled, while one is: what the keys were
    // when it happened, however long ago the window system took it.
    std::optional<unsigned> eventModifiers;
    // The focused control shows its focus mark: the keys were used last, not the mouse.
    bool focusCues = false;
    // While the toolkit moves the focus on by itself (a focused control was hidden).
    bool toolkitFocusMove = false;
    // While the program waits for another one (WindowInputHold): no timer fires and no posted
    // message is delivered; they wait for the hold to end.
    int held = 0;
};
WndState& State();

// Starts the window system's driver of timers and posted messages when needed.
void ScheduleTimerTick();
void SchedulePump();
// The dialog manager's keys (Dialog.cpp), offered a key down after the target's and its parents'
// PreTranslateMessage left it: true when the dialog took it. alt: a mnemonic (Alt and a letter),
// which a dialog never lets through to a field.
bool DialogKey(Wnd* target, int key, unsigned flags, bool alt);
// Whether the window stands in a modal dialog that runs now, or no modal dialog runs: keys
// for windows behind a modal dialog go nowhere.
bool TakesKeysNow(QWidget* widget);
// The focus moved to the window: its dialog remembers it as the control to go back to.
void NoteDialogFocus(Wnd* focus);
// Whether the window, focused, shows the focus mark (a dialog's tab stop other than an edit).
bool ShowsFocusMark(Wnd* wnd);

// Removes the window's timers, posted messages, capture and focus.
void ForgetWindow(Wnd* wnd);
