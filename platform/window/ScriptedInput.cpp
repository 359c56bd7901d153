// Scripted input: Qt events made here and sent to the widgets.
#include "platform/window/ScriptedInput.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/WndWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

ScriptedInput::ScriptedInput()
{
    State().scriptedActive = true;
    State().scriptedCursor = Point{-100000, -100000};
}

ScriptedInput::~ScriptedInput()
{
    State().scriptedActive = false;
    State().scriptedCursor.reset();
}

void ScriptedInput::SetAppActive(bool active)
{
    State().scriptedActive = active;
}

void ScriptedInput::Mouse(Wnd* wnd, Point point, int type, int button)
{
    const Point screen = wnd->ClientToScreen(point);
    State().scriptedCursor = screen;
    Wnd* target = Wnd::GetCapture();
    if (!target)
        target = Wnd::FromScreenPoint(screen);
    if (!target || !target->Widget())
        return;
    const Point local = target->ScreenToClient(screen);
    Qt::MouseButtons buttons;
    if (m_leftDown)
        buttons |= Qt::LeftButton;
    if (m_rightDown)
        buttons |= Qt::RightButton;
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
    m_leftDown = true;
    Mouse(wnd, point, QEvent::MouseButtonPress, Qt::LeftButton);
}

void ScriptedInput::Release(Wnd* wnd, Point point)
{
    m_leftDown = false;
    Mouse(wnd, point, QEvent::MouseButtonRelease, Qt::LeftButton);
}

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
        Wnd* focus = Wnd::GetFocus();
        if (!focus || !focus->Widget())
            return;
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(focus->Widget(), &event);
    }
}
} // namespace

void ScriptedInput::Key(int vk, bool control)
{
    int key = vk;
    QString text;
    switch (vk) {
    case VK_TAB: key = Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case VK_RETURN: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case VK_ESCAPE: key = Qt::Key_Escape; text = QString(QChar(0x1B)); break;
    case VK_BACK: key = Qt::Key_Backspace; text = QString(QChar(0x08)); break;
    case VK_DELETE: key = Qt::Key_Delete; break;
    case VK_LEFT: key = Qt::Key_Left; break;
    case VK_RIGHT: key = Qt::Key_Right; break;
    case VK_UP: key = Qt::Key_Up; break;
    case VK_DOWN: key = Qt::Key_Down; break;
    case VK_F1: key = Qt::Key_F1; break;
    default:
        if (!control && vk >= 0x20)
            text = QString(QChar(vk));
        break;
    }
    SendKey(key, control ? Qt::ControlModifier : Qt::NoModifier, text);
}

void ScriptedInput::Type(std::wstring_view text)
{
    for (wchar_t c : text)
        SendKey((c >= L'a' && c <= L'z') ? c - 32 : static_cast<int>(c), Qt::NoModifier,
                QString(QChar(static_cast<char16_t>(c))));
}
