#pragma once

#include <cstdint>

struct Mat4;

// The 96-byte constants of a plant symbol drawn in 3D: its transform transposed, its colour in
// linear light and the dim value.
struct AlphaSymbolParms
{
    float transform[16] = {};
    float colour[4] = {1, 1, 1, 1};
    float dim[4] = {0, 0, 0, 0};

    // Colour packed red in the low byte, alpha in the high one.
    void Set(const Mat4& transform, uint32_t packedColour, bool dimmed);
};
static_assert(sizeof(AlphaSymbolParms) == 96);
