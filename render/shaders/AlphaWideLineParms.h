#pragma once

#include "core/Mat4.h"

#include <cstdint>

// The 64-byte constants of a wide line (and of the plan's fills, which draw the same way): the
// first two columns of its transform, its colour in linear light and the dim value.
struct AlphaWideLineParms
{
    float column0[4] = {1, 0, 0, 0};
    float column1[4] = {0, 1, 0, 0};
    float colour[4] = {1, 1, 1, 1};
    float dim[4] = {0, 0, 0, 0};

    // Colour packed red in the low byte, alpha in the high one; red, green and blue taken from
    // sRGB to linear with the power 2.2.
    void Set(const Mat4& transform, uint32_t packedColour, bool dimmed);
    // The floats a draw reads: the first three vectors and the dim value.
    bool SameAs(const AlphaWideLineParms& other) const;
};
static_assert(sizeof(AlphaWideLineParms) == 64);
