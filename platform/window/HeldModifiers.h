#pragma once

// MK_SHIFT and MK_CONTROL of the modifier keys held as of the input the program is handling:
// a click handled late, on a busy machine, still sees the keys held when it was made.
unsigned HeldModifierFlags();
