#pragma once

// The 128 bytes of one ripple stamp (slot 1 of both stages): where the stamp lies in the grid and
// how its brush picture maps onto it, both 4x4 and transposed.
#include "render/shaders/ShaderParms.h"

class WaterRippleParms final : public ShaderParms
{
public:
    struct Block
    {
        float placement[16];
        float uvTransform[16];
    };
    static_assert(sizeof(Block) == 128);

    void Reset() override
    {
        float* f = reinterpret_cast<float*>(&block);
        for (unsigned i = 0; i < sizeof block / sizeof(float); ++i)
            f[i] = 9999999.0f;
    }

    Block block = {};
};
