#include "platform/window/HeldModifiers.h"

#include "platform/window/WindowMessages.h"

#include <QGuiApplication>

unsigned HeldModifierFlags()
{
    if (!QGuiApplication::instance())
        return 0;
    // Not queryKeyboardModifiers, which asks the window system for the keys' state at this
    // moment: a key released since the event was sent would already count as up.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    return ((held & Qt::ShiftModifier) ? MK_SHIFT : 0u) | ((held & Qt::ControlModifier) ? MK_CONTROL : 0u);
}
