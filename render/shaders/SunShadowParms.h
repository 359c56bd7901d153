#pragma once

// The constant block of the sun-shadow pass: the four cascades' view-projection matrices and
// the filter values of the map size s.
#include "core/Mat4.h"

#include <cstdint>

struct SunShadowParms
{
    float cascades[4][16]; // transposed
    float fourTexels;      // 4 / s
    float edge;            // (s - 5) / s: lookups beyond it fall to the next cascade
    float size;            // s
    float texel;           // 1 / s

    void Fill(const Mat4 matrices[4], int32_t mapSize);
};
static_assert(sizeof(SunShadowParms) == 272);
