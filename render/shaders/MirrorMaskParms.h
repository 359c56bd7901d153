#pragma once

// The 16 bytes of constants of one mirror surface in the mask pass.
struct MirrorMaskParms
{
    float strength = 1; // how much of the reflection shows
    float unused[3] = {0, 0, 0};
};
static_assert(sizeof(MirrorMaskParms) == 16);
