#include "platform/window/HeldModifiers.h"

#include "platform/window/WindowMessages.h"

#include <QGuiApplication>

unsigned HeldModifierFlags()
{
    if (!QGuiApplication::instance())
        return 0;
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return ((held & Qt::ShiftModifier) ? MK_SHIFT : 0u) | ((held & Qt::ControlModifier) ? MK_CONTROL : 0u);
}
