#pragma once

#include <cstdint>

// The program's one pseudo-random generator. Objects that must repeat a generated layout assign
// their stored seed before drawing. Each thread has its own: the interface thread draws the
// program's sequence, and a tree grown on a worker draws its own without disturbing it.
extern thread_local uint32_t RandomSeed;

// 0..n inclusive.
int RandomInt(int n);
// The generator's next 15-bit value as a fraction, 0..1 inclusive.
float RandomUnit();
// lo..hi inclusive.
float RandomFloat(float lo, float hi);
