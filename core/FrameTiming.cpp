/*
 * Defines the program-wide clock values; the purge time starts out of reach until something moves
 * it nearer.
 */
#include "core/FrameTiming.h"

uint64_t ProgramTimeMs = 0;
double ProgramTime = 0.0;
double LastFrameTime = 0.0;
float FrameDt = 0.0f;
double SimTime = 0.0;
float SimDt = 0.0f;
uint32_t FrameCount = 0;
int OpenDialogCount = 0;
double NextResourcePurge = 1e300;
