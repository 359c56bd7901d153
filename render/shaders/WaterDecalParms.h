#pragma once

// The 16 bytes of a foam run (pixel slot 1): its colour and alpha.
#include "render/shaders/ShaderParms.h"

class WaterDecalParms final : public ShaderParms
{
public:
    struct Block
    {
        float colour[3];
        float alpha;
    };
    static_assert(sizeof(Block) == 16);

    void Reset() override { block = {{9999999.0f, 9999999.0f, 9999999.0f}, 9999999.0f}; }

    Block block = {};
};
