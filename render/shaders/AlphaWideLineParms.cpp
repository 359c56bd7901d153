/*
 * Packs a line's transform, colour and dim flag into constants, and compares two such blocks.
 */
#include "render/shaders/AlphaWideLineParms.h"

#include <cmath>
#include <cstring>

void AlphaWideLineParms::Set(const Mat4& m, uint32_t packed, bool dimmed)
{
    // Only the first two columns are kept, enough for the x and y of a row vector times the
    // matrix.
    for (int k = 0; k < 4; ++k) {
        column0[k] = m[k * 4 + 0];
        column1[k] = m[k * 4 + 1];
    }
    for (int k = 0; k < 3; ++k)
        colour[k] = std::pow(static_cast<float>(packed >> (8 * k) & 0xFF) / 255.0f, 2.2f);
    colour[3] = static_cast<float>(packed >> 24 & 0xFF) / 255.0f;
    dim[0] = dimmed ? 16.0f / 255.0f : 0.0f;
    dim[1] = dim[2] = dim[3] = 0.0f;
}

bool AlphaWideLineParms::SameAs(const AlphaWideLineParms& other) const
{
    // 13 floats are two columns and the colour, 12 in all, plus dim[0]. The comparison is by
    // bytes, so 0 and -0 count as different.
    return std::memcmp(this, &other, 13 * sizeof(float)) == 0;
}
