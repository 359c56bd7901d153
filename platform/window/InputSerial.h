#pragma once

#include <cstdint>

// How many input and window events the program's windows have had (the pointer, keys, the
// wheel, windows shown, moved, resized, uncovered, activated, closed, and work handed over from
// other threads), counted from the first call. The frame loop draws while it changes and lets a
// still picture stand. Timers do not count: what they change is drawn by the next frame a still
// picture is given now and then.
uint64_t WindowInputSerial();
// A message the program posted to one of its windows was handled: as input, since another
// thread's finished work or a window's own request arrives that way.
void NoteWindowInput();

// A mouse button is held: a press whose release has not come yet, when what is under the
// pointer may change with time alone (a drag, a brush held still).
bool WindowButtonHeld();
