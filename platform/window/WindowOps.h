#pragma once

// Small operations on windows: their text, their place, and the monitors they lie on.
#include "platform/draw/DrawTypes.h"
#include "platform/window/WindowHandle.h"

#include <string>
#include <string_view>

// A window's rectangle: the drawing layer's rectangle.
using WindowRect = Rect;

// The window's text: the content of a field, label or button, else its title.
std::wstring GetWindowText(WindowHandle window);
void SetWindowText(WindowHandle window, std::wstring_view text);

// The window's rectangle in its parent's client coordinates (a window without parent: on the
// screen); MoveWindow places it there.
WindowRect GetWindowRectInParent(WindowHandle window);
void MoveWindow(WindowHandle window, const WindowRect& rect);
// The smallest and largest size the user can give the window by dragging its edges (a maximum
// of 0 leaves that side free).
void SetWindowSizeLimits(WindowHandle window, int minWidth, int minHeight, int maxWidth, int maxHeight);

// The whole rectangle (not only the work area) of the monitor nearest to a screen point; the
// primary screen's when no monitor is known, and empty without a window system.
WindowRect MonitorRectNearest(int x, int y);
// The rectangle around every monitor (the desktop a window may be dragged over); empty without
// a window system.
WindowRect VirtualScreenRect();
// The primary screen's horizontal logical DPI (the program's own widget scaling starts from
// it); 96 without a window system.
int PrimaryScreenDpi();
