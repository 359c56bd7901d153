#pragma once

// What the X server shows of the view: its client area read back from the screen, so that
// everything between the frame and the screen is in the picture.
#include "render/View.h"
#include "render/Viewport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

// The view's client area as the X server shows it, the part on the screen only (without a
// window manager the main window may reach past the screen's edge); the picture's top left
// pixel is the client area's.
inline QImage GrabView(const View& view)
{
    const Rect client = view.viewport->GetClientRect();
    const Point origin = view.viewport->ClientToScreen({client.left, client.top});
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || origin.x < 0 || origin.y < 0)
        return {};
    const QRect shown = screen->geometry();
    const int width = std::min(client.Width(), shown.right() + 1 - origin.x);
    const int height = std::min(client.Height(), shown.bottom() + 1 - origin.y);
    if (width <= 0 || height <= 0)
        return {};
    return screen->grabWindow(0, origin.x, origin.y, width, height).toImage().convertToFormat(QImage::Format_RGB32);
}

