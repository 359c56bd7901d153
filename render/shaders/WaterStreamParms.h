#pragma once

// The 64 bytes of a stream surface (slot 2 of both stages): colour, the simulation's placement
// and reciprocal extents, then flow value B, 1.5 x flow value A and flow value A.
#include "render/shaders/ShaderParms.h"

class WaterStreamItem;

class WaterStreamParms final : public ShaderParms
{
public:
    struct Block
    {
        float colour[4];
        float placement[4];
        float inverseExtent[2];
        float flowB;
        float flowA15;
        float flowA;
        float unused[3];
    };
    static_assert(sizeof(Block) == 64);

    void Reset() override;
    void Set(const WaterStreamItem& item);

    Block block = {};
};
