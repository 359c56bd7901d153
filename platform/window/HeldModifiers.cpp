#include "platform/window/HeldModifiers.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/WndWidget.h"

#include <QGuiApplication>

unsigned HeldModifierFlags()
{
    if (!QGuiApplication::instance())
        return 0;
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return ((held & Qt::ShiftModifier) ? MK_SHIFT : 0u) | ((held & Qt::ControlModifier) ? MK_CONTROL : 0u);
}

unsigned HeldMouseButtons()
{
    if (const std::optional<unsigned>& scripted = State().scriptedButtons)
        return *scripted;
    if (!QGuiApplication::instance())
        return 0;
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    return ((held & Qt::LeftButton) ? MK_LBUTTON : 0u) |
           ((held & Qt::RightButton) ? MK_RBUTTON : 0u) |
           ((held & Qt::MiddleButton) ? MK_MBUTTON : 0u);
}
