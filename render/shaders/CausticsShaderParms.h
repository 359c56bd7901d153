#pragma once

// The 16 bytes of the caustics pass: the two pictures of the animation that blend now and how
// far it has gone from the first to the second.
#include "render/shaders/ShaderParms.h"

#include <cstdint>

class CausticsShaderParms final : public ShaderParms
{
public:
    struct Block
    {
        int32_t frameA;
        int32_t frameB;
        float blend;
        float unused;
    };
    static_assert(sizeof(Block) == 16);

    void Reset() override
    {
        block.frameA = block.frameB = -1;
        block.blend = block.unused = 9999999.0f;
    }
    // The animation at 12 pictures a second over count pictures (at least 1 counts), at
    // simulation time seconds.
    void Set(float seconds, int count);

    Block block = {-1, -1, 9999999.0f, 9999999.0f};
};
