#pragma once

// The program's own message loop: it pumps the window system's events itself between frames
// instead of handing control to the window system's loop.

// Handles the events waiting now (input, paints, timers, posted messages) without waiting for
// more; false when nothing was waiting.
bool PumpWindowMessages();
// Waits at most ms milliseconds for an event to arrive (without handling it).
void WaitForWindowMessage(int ms);
