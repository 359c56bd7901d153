#pragma once

#include <cstdint>

// The program's generator, worked by hand: seed x 214013 + 2531011, once a draw.
inline uint32_t Advance(uint32_t seed, int draws)
{
    for (int i = 0; i < draws; ++i)
        seed = seed * 214013u + 2531011u;
    return seed;
}
