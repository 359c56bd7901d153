#pragma once

// The 16 bytes of one simulation step (slot 1 of both stages): the step time and the
// simulation's flag as 1.0 or 0.0.
#include "render/shaders/ShaderParms.h"

class WaterSimParms final : public ShaderParms
{
public:
    struct Block
    {
        float stepTime;
        float flag;
        float unused[2];
    };
    static_assert(sizeof(Block) == 16);

    void Reset() override { block = {9999999.0f, 9999999.0f, {0, 0}}; }

    Block block = {};
};
