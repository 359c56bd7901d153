#pragma once

// The 16 bytes of a particle emitter's draw (pixel slot 1): its colour; the fourth float is not
// written.
#include "render/shaders/ShaderParms.h"

class ParticleParms final : public ShaderParms
{
public:
    struct Block
    {
        float colour[3];
        float unused;
    };
    static_assert(sizeof(Block) == 16);

    void Reset() override { block = {{9999999.0f, 9999999.0f, 9999999.0f}, 0}; }

    Block block = {{1, 1, 1}, 0};
};
