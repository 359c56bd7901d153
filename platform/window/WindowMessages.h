#pragma once

// Message numbers the program's windows send and post each other, with the platform's values,
// and the mouse-key flags of mouse handlers.
#include <cstdint>

// A top-level window moved (by the window manager or the program); the second parameter holds
// the client area's new top-left on the screen (MakeLParam).
constexpr unsigned WM_MOVE = 0x0003;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_HELP = 0x0053;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_MENUSELECT = 0x011F;
// WM_MENUSELECT flag of an item that opens a submenu.
constexpr unsigned MF_POPUP = 0x0010;
constexpr unsigned WM_HSCROLL = 0x0114;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
// A window with its own caption, dragged by it: WM_ENTERSIZEMOVE when the drag starts,
// WM_MOVING for each pointer move (the second parameter points to the proposed window
// rectangle, a Rect in screen coordinates, which the handler may change; the window takes the
// rectangle as the handler leaves it), WM_EXITSIZEMOVE when it ends.
constexpr unsigned WM_MOVING = 0x0216;
constexpr unsigned WM_ENTERSIZEMOVE = 0x0231;
constexpr unsigned WM_EXITSIZEMOVE = 0x0232;
constexpr unsigned WM_USER = 0x0400;

// Low word of WM_HSCROLL's first parameter while a thumb is dragged.
constexpr unsigned SB_THUMBTRACK = 5;

// Mouse-key flags.
constexpr unsigned MK_LBUTTON = 0x1;
constexpr unsigned MK_RBUTTON = 0x2;
constexpr unsigned MK_SHIFT = 0x4;
constexpr unsigned MK_CONTROL = 0x8;
constexpr unsigned MK_MBUTTON = 0x10;

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// Virtual key codes of the keys the widgets look at.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_ADD = 0x6B;      // numeric pad +
constexpr int VK_SUBTRACT = 0x6D; // numeric pad -
constexpr int VK_F1 = 0x70; // F2 to F12 follow it
constexpr int VK_OEM_PLUS = 0xBB;  // the key of "=" and "+"
constexpr int VK_OEM_MINUS = 0xBD; // the key of "-" and "_"

constexpr uintptr_t MakeWParam(unsigned low, unsigned high)
{
    return static_cast<uintptr_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

// A point as a message's second parameter: x in the low word, y in the high one (each signed).
constexpr intptr_t MakeLParam(int x, int y)
{
    return static_cast<intptr_t>((static_cast<unsigned>(x) & 0xFFFF) | ((static_cast<unsigned>(y) & 0xFFFF) << 16));
}
