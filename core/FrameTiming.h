#pragma once

#include <cstdint>

// Program clock and frame timing, program-wide; the frame loop advances them. Plain values, kept
// at the bottom so that every layer reads them without asking the program.
extern uint64_t ProgramTimeMs;
// Seconds as a double from the 64-bit millisecond count: a float stops resolving a 16 ms step
// after about 49 days of running, and the frames would stall.
extern double ProgramTime;
extern double LastFrameTime;
extern float FrameDt;
extern double SimTime;
extern float SimDt;
// Number of frames run; every log line carries it.
extern uint32_t FrameCount;
// Dialogs of the program open now; while above 0 simulation time stands still.
extern int OpenDialogCount;
// Program time, in seconds, at which the shared resources nobody references are released next;
// the design moves it nearer while objects are being edited, so that what an edit left behind
// goes soon.
extern double NextResourcePurge;
