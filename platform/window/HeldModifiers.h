#pragma once

// MK_SHIFT and MK_CONTROL of the modifier keys held now, as the window system reports them.
unsigned HeldModifierFlags();
