// Scripted input: Qt events made here and sent to the widgets.
#include "platform/window/ScriptedInput.h"

#include "platform/window/AltKeyCodes.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WndWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

// Publishes a scripted cursor, button state and active flag in the shared State(), and turns each
// call into Qt events sent straight to a widget. The mouse methods first update their held flag
// and then go through Mouse, which records the buttons, lets MouseTarget place the cursor and
// choose the receiver, and sends the event. Keys go through SendKey as a press with its release,
// or through SendKeyEvent as one half alone. Because sendEvent is synchronous, the receiver's
// handlers have run when a call returns. The overrides last from construction to destruction.
ScriptedInput::ScriptedInput()
{
    State().scriptedActive = true;
    // Far outside any ordinary screen, so the pointer is over no window until the first mouse call
    // places it.
    State().scriptedCursor = Point{-100000, -100000};
    State().scriptedButtons = 0u;
}

// Empties the cursor and button overrides instead of zeroing them: a stored 0 would still say that
// the script holds no button.
ScriptedInput::~ScriptedInput()
{
    State().scriptedActive = false;
    State().scriptedCursor.reset();
    State().scriptedButtons.reset();
}

void ScriptedInput::SetAppActive(bool active)
{
    State().scriptedActive = active;
}

namespace {
// Moves the script's cursor to the point and answers the window that gets the mouse there (the
// capture's, else the one under the cursor) with the point in its client coordinates; null when
// no window is there.
Wnd* MouseTarget(Wnd* wnd, Point point, Point& screen, Point& local)
{
    // The point is relative to the window passed in, which need not be the receiver. With that
    // window's client origin at screen (100, 50), point (10, 5) becomes (110, 55); a capturing
    // window with its origin at (80, 40) gets (30, 15). The cursor is stored before the lookup, so
    // it moves even when null is returned.
    screen = wnd->ClientToScreen(point);
    State().scriptedCursor = screen;
    Wnd* target = Wnd::GetCapture();
    if (!target)
        target = Wnd::FromScreenPoint(screen);
    if (!target || !target->Widget())
        return nullptr;
    local = target->ScreenToClient(screen);
    return target;
}
} // namespace

void ScriptedInput::Mouse(Wnd* wnd, Point point, int type, int button)
{
    // The buttons count as held from the press, whether or not a window takes the event.
    State().scriptedButtons = (m_leftDown ? MK_LBUTTON : 0u) | (m_rightDown ? MK_RBUTTON : 0u) |
                              (m_middleDown ? MK_MBUTTON : 0u);
    Point screen, local;
    Wnd* target = MouseTarget(wnd, point, screen, local);
    if (!target)
        return;
    // Holds the buttons still down after the event, as Qt expects: releasing the right button
    // while the left is held gives button Right and buttons Left.
    Qt::MouseButtons buttons;
    if (m_leftDown)
        buttons |= Qt::LeftButton;
    if (m_rightDown)
        buttons |= Qt::RightButton;
    if (m_middleDown)
        buttons |= Qt::MiddleButton;
    QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(local.x, local.y), QPointF(screen.x, screen.y),
                      static_cast<Qt::MouseButton>(button), buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target->Widget(), &event);
}

void ScriptedInput::MoveTo(Wnd* wnd, Point point)
{
    Mouse(wnd, point, QEvent::MouseMove, Qt::NoButton);
}

void ScriptedInput::Press(Wnd* wnd, Point point)
{
    // Set before the call, since Mouse derives both the shared state and the event's buttons from
    // the flags. It stays set until Release, so moves in between arrive as a drag.
    m_leftDown = true;
    Mouse(wnd, point, QEvent::MouseButtonPress, Qt::LeftButton);
}

void ScriptedInput::Release(Wnd* wnd, Point point)
{
    m_leftDown = false;
    Mouse(wnd, point, QEvent::MouseButtonRelease, Qt::LeftButton);
}

// Sends only the second press and leaves the left button held. A whole double click is Click,
// DoubleClick, Release.
void ScriptedInput::DoubleClick(Wnd* wnd, Point point)
{
    m_leftDown = true;
    Mouse(wnd, point, QEvent::MouseButtonDblClick, Qt::LeftButton);
}

void ScriptedInput::RightPress(Wnd* wnd, Point point)
{
    m_rightDown = true;
    Mouse(wnd, point, QEvent::MouseButtonPress, Qt::RightButton);
}

void ScriptedInput::RightRelease(Wnd* wnd, Point point)
{
    m_rightDown = false;
    Mouse(wnd, point, QEvent::MouseButtonRelease, Qt::RightButton);
}

void ScriptedInput::MiddlePress(Wnd* wnd, Point point)
{
    m_middleDown = true;
    Mouse(wnd, point, QEvent::MouseButtonPress, Qt::MiddleButton);
}

void ScriptedInput::MiddleRelease(Wnd* wnd, Point point)
{
    m_middleDown = false;
    Mouse(wnd, point, QEvent::MouseButtonRelease, Qt::MiddleButton);
}

void ScriptedInput::Wheel(Wnd* wnd, Point point, int notches)
{
    Point screen, local;
    Wnd* target = MouseTarget(wnd, point, screen, local);
    if (!target)
        return;
    // Qt counts 120 units to a wheel notch, so -2 notches become -240.
    QWheelEvent event(QPointF(local.x, local.y), QPointF(screen.x, screen.y), QPoint(), QPoint(0, notches * 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target->Widget(), &event);
}

void ScriptedInput::Click(Wnd* wnd, Point point)
{
    MoveTo(wnd, point);
    Press(wnd, point);
    Release(wnd, point);
}

namespace {
// A key press (and its release) to the window with the focus.
void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Looked up again for the release, because the press handler may move the focus or close
        // the window; without a focus window the release is dropped.
        Wnd* focus = Wnd::GetFocus();
        if (!focus || !focus->Widget())
            return;
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(focus->Widget(), &event);
    }
}
} // namespace

namespace {
int QtKey(int vk)
{
    switch (vk) {
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_MENU: return Qt::Key_Alt;
    case VK_ADD:
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return Qt::Key_Minus;
    default: break;
    }
    // VK_F1 + 4 gives Qt::Key_F5.
    if (vk >= VK_F1 && vk < VK_F1 + 12)
        return Qt::Key_F1 + (vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + (vk - VK_NUMPAD0);
    // Letters and digits have the same code in both sets, so 'V' passes unchanged.
    return vk;
}

void SendKeyEvent(QEvent::Type type, int vk)
{
    Wnd* focus = Wnd::GetFocus();
    if (!focus || !focus->Widget())
        return;
    // QtKey maps a numpad digit to the same key as the main row's, so only this modifier tells
    // them apart.
    const bool keypad = vk == VK_ADD || vk == VK_SUBTRACT || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9);
    QKeyEvent event(type, QtKey(vk), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(focus->Widget(), &event);
}
} // namespace

void ScriptedInput::KeyDown(int vk) { SendKeyEvent(QEvent::KeyPress, vk); }
void ScriptedInput::KeyUp(int vk) { SendKeyEvent(QEvent::KeyRelease, vk); }

void ScriptedInput::Key(int vk, bool control, bool shift)
{
    QString text;
    switch (vk) {
    case VK_TAB: text = QStringLiteral("\t"); break;
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_ESCAPE: text = QString(QChar(0x1B)); break;
    case VK_BACK: text = QString(QChar(0x08)); break;
    case VK_ADD:
    case VK_OEM_PLUS: text = QStringLiteral("+"); break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: text = QStringLiteral("-"); break;
    default:
        // An unchanged code means a key that QtKey does not translate, such as a letter or digit:
        // 'A' types "A", while the arrows type nothing. With Control or Shift the text stays empty
        // here, but the keys listed above keep theirs.
        if (!control && !shift && vk >= 0x20 && QtKey(vk) == vk)
            text = QString(QChar(vk));
        break;
    }
    const bool keypad = vk == VK_ADD || vk == VK_SUBTRACT;
    SendKey(QtKey(vk),
            (control ? Qt::ControlModifier : Qt::NoModifier) | (shift ? Qt::ShiftModifier : Qt::NoModifier) |
                (keypad ? Qt::KeypadModifier : Qt::NoModifier),
            text);
}

void ScriptedInput::Type(std::wstring_view text)
{
    // Qt's letter key codes are the capitals, so 'a' (97) is sent as key 65 while its text stays
    // "a".
    for (wchar_t c : text)
        SendKey((c >= L'a' && c <= L'z') ? c - 32 : static_cast<int>(c), Qt::NoModifier,
                QString(QChar(static_cast<char16_t>(c))));
}
