#pragma once

// The program clock and the window timers. Timers fire on the user-interface thread, driven by
// the window system's event loop; tests switch to a manual clock that moves only when told, and
// then every timer and posted message runs inside AdvanceClock, in time order.
#include <cstdint>

// Milliseconds since the clock started; never decreases.
uint64_t ProgramClockMs();

// Tests: true switches to a manual clock standing at the current time.
void UseManualClock(bool manual);
bool IsManualClock();
// Moves the manual clock forward in steps that stop at every due timer, firing it and
// delivering posted messages after each.
void AdvanceClock(uint64_t ms);

// Delivers the messages posted so far (and those they post in turn).
void PumpPostedMessages();
