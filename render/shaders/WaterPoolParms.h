#pragma once

// The 64 bytes a pool surface's programs read (slot 2 of both stages): colour, the simulation's
// placement and reciprocal extents, the wave pair of the water kind and the owner's wave scale.
#include "render/shaders/ShaderParms.h"

class WaterPoolItem;

class WaterPoolParms final : public ShaderParms
{
public:
    struct Block
    {
        float colour[4];
        float placement[4];
        float inverseExtent[2];
        float waves[2];
        float parameter;
        float unused[3];
    };
    static_assert(sizeof(Block) == 64);

    void Reset() override;
    void Set(const WaterPoolItem& item);

    Block block = {};
};

// The wave pair (amplitude, frequency) of a water kind 0 to 5 ("No water", "Calm", "Small
// ripples", "Medium ripples", "Large ripples", "Spa water"); any other kind reads as kind 0.
void WaterWavePair(int kind, float out[2]);
