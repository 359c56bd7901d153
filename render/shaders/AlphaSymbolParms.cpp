/*
 * Turns a symbol's matrix, packed colour and dim flag into the layout its program reads.
 */
#include "render/shaders/AlphaSymbolParms.h"

#include "core/Mat4.h"

#include <cmath>

void AlphaSymbolParms::Set(const Mat4& m, uint32_t packed, bool dimmed)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transform[r * 4 + c] = m[c * 4 + r];
    // A byte of 128 becomes (128 / 255) to the power 2.2, about 0.22. Alpha below is only scaled,
    // as it is coverage and not light.
    for (int k = 0; k < 3; ++k)
        colour[k] = std::pow(static_cast<float>(packed >> (8 * k) & 0xFF) / 255.0f, 2.2f);
    colour[3] = static_cast<float>(packed >> 24 & 0xFF) / 255.0f;
    dim[0] = dimmed ? 16.0f / 255.0f : 0.0f;
    dim[1] = dim[2] = dim[3] = 0.0f;
}
