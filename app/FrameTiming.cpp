/*
 * Defines the program-wide clocks and counters, all starting at zero.
 */
#include "app/FrameTiming.h"

uint64_t ProgramTimeMs = 0;
float ProgramTime = 0.0f;
float LastFrameTime = 0.0f;
float FrameDt = 0.0f;
float SimTime = 0.0f;
float SimDt = 0.0f;
uint32_t FrameCount = 0;
int OpenDialogCount = 0;
