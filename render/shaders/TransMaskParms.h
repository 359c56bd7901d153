#pragma once

// The 80 bytes of constants of one transition piece: the matrix that places the unit quad on
// the piece's rectangle (transposed), then the transition's value.
struct TransMaskParms
{
    float transform[16];
    float value;
    float unused[3];
};
static_assert(sizeof(TransMaskParms) == 80);
