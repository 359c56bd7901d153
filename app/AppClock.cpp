// The program clock of App, kept by core/ProgramClock.
#include "app/App.h"
#include "core/ProgramClock.h"

void App::SetMillisecondClock(uint64_t (*clock)()) { SetProgramMillisecondClock(clock); }

uint64_t App::GetMilliseconds() { return ProgramMilliseconds(); }
