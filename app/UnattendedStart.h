#pragma once

// The program's start-up for the tools that run it unattended (off screen, in a home of their
// own) to make its data: without the greeting windows, which nobody is there to close. They are
// declined in this program's own profile (the photo program's lies below the 3D program's),
// which start-up names too. False when the start-up failed.
bool StartUnattended();
