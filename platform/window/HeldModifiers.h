#pragma once

// MK_SHIFT and MK_CONTROL of the modifier keys held now, as the window system reports them.
unsigned HeldModifierFlags();
// MK_LBUTTON, MK_RBUTTON and MK_MBUTTON of the mouse buttons held now: the window system's
// state as far as its events have been taken, or a script's while one drives the program.
unsigned HeldMouseButtons();
