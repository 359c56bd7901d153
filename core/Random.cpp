/*
 * Each draw advances the calling thread's seed one step, so equal seeds and an equal order of
 * calls repeat the values.
 */
#include "core/Random.h"

#include <algorithm>

thread_local uint32_t RandomSeed = 0;

namespace {
// 15-bit values from the linear congruential step that stored seeds were made with.
unsigned NextRandom()
{
    RandomSeed = RandomSeed * 214013u + 2531011u;
    return (RandomSeed >> 16) & 0x7FFFu;
}
} // namespace

int RandomInt(int n)
{
    // Drawn before n is looked at, so even a range of 0 or less advances the sequence.
    const unsigned v = NextRandom();
    if (n < 32767)
        return n <= 0 ? 0 : static_cast<int>(v % static_cast<unsigned>(n + 1));
    const float scaled = static_cast<float>(v) / 32767.0f * static_cast<float>(n);
    return std::clamp(static_cast<int>(scaled), 0, n);
}

float RandomUnit() { return static_cast<float>(NextRandom()) / 32767.0f; }

float RandomFloat(float lo, float hi)
{
    return lo + (hi - lo) * static_cast<float>(NextRandom()) / 32767.0f;
}
