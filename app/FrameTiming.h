#pragma once

#include <cstdint>

// Program clock and frame timing, program-wide; the frame loop advances them.
extern uint64_t ProgramTimeMs;
extern float ProgramTime;
extern float LastFrameTime;
extern float FrameDt;
extern float SimTime;
extern float SimDt;
// Number of frames run; every log line carries it.
extern uint32_t FrameCount;
// Dialogs of the program open now; while above 0 simulation time stands still.
extern int OpenDialogCount;
