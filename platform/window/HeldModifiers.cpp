#include "platform/window/HeldModifiers.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/WndWidget.h"

#include <QGuiApplication>

unsigned HeldModifierFlags()
{
    // The keys as they were when the input being handled happened: asking the window system
    // for them now answers for a later moment, and a click handled late (a busy frame) would
    // lose its Ctrl or Shift.
    if (const std::optional<unsigned>& handled = State().eventModifiers)
        return *handled;
    if (!QGuiApplication::instance())
        return 0;
    // Outside an input handler (a menu command, a timer): as of the last input event taken.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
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
