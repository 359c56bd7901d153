#pragma once

// What the first use of a placing tool would otherwise make while the user's click waits: the
// Plant tool's plant (its model at its age and at full age, and its plan symbol, a 2048-pixel
// top view rendered and processed on this thread) is made once, at the first rest after
// start-up, and kept in the user's caches, and drawn once in a small plan view of its own (the
// renderer's programs for its plan drawing compiled); the Accessory and Character tools' default
// objects are drawn so at the rests after it, so that the first object any placing tool places
// answers at once, also on a machine whose renderer has compiled nothing yet.
#include <cstdint>

// The frame loop's turn while nothing is due, at the program's clock: makes what is still to be
// made once the loop has rested a while (no frame due, no dialog open); true when it did work
// this turn. Unattended runs (automatic test, sample export) make nothing.
bool StepPlacingWarmUp(uint32_t nowMs);
