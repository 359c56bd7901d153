/*
 * Sets a window's minimum size through its widget, doing nothing before one exists.
 */
#include "platform/window/WindowSizeLimits.h"

#include "platform/window/Wnd.h"

#include <QWidget>

void SetMinimumWindowSize(Wnd& window, int width, int height)
{
    if (QWidget* widget = window.Widget())
        widget->setMinimumSize(width, height);
}
