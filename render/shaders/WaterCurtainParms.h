#pragma once

// The 32 bytes of a water curtain (slot 1 of both stages): its light colour (all 0 while its own
// light is off), its flow value and the second value its object passes.
#include "render/shaders/ShaderParms.h"

class WaterCurtainParms final : public ShaderParms
{
public:
    struct Block
    {
        float lightColour[3];
        float flow;
        float second;
        float unused[3];
    };
    static_assert(sizeof(Block) == 32);

    void Reset() override
    {
        float* f = reinterpret_cast<float*>(&block);
        for (unsigned i = 0; i < sizeof block / sizeof(float); ++i)
            f[i] = 9999999.0f;
    }

    Block block = {};
};
