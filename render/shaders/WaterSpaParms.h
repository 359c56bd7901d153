#pragma once

// The 32 bytes of a spa surface (slot 2 of both stages): the simulation's placement, its
// reciprocal extents and the wave scale.
#include "render/shaders/ShaderParms.h"

class WaterSpaItem;

class WaterSpaParms final : public ShaderParms
{
public:
    struct Block
    {
        float placement[4];
        float inverseExtent[2];
        float parameter;
        float unused;
    };
    static_assert(sizeof(Block) == 32);

    void Reset() override;
    void Set(const WaterSpaItem& item);

    Block block = {};
};
