#pragma once

// One emitter's foam on the water: the emitter writes its particles' quads when the run of
// items of its look is drawn; the item holds only the look and the emitter's fade.
#include "render/shaders/ShaderItem.h"

class ParticleSource;

class WaterDecalItem final : public ShaderItem
{
public:
    void Reset() override { emitter = nullptr; }

    ParticleSource* emitter = nullptr; // the emitter's, not held: it queues itself every frame
    float fade = 1;
    float alpha = 1;
    float colour[3] = {1, 1, 1};

    // The same look: alpha exactly, colour within 1e-5 in each channel.
    bool SameLook(const WaterDecalItem& other) const;
};
