#pragma once

// The program clock and the program's running counter: plain values every layer reads, kept
// here so that the layers below the program need not ask it for them.
#include <cstdint>

// Program time in milliseconds since start; never smaller than an earlier reading. 64 bits: a
// program left running for months keeps counting.
uint64_t ProgramMilliseconds();
// Replaces the steady clock under ProgramMilliseconds (a frame loop driven past any point in
// time); null returns to it.
void SetProgramMillisecondClock(uint64_t (*clock)());

// Incremented by whoever needs a unique number, which then uses the new value.
inline uint32_t ProgramRunningCounter = 0;
