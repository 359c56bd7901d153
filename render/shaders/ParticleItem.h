#pragma once

// One particle emitter's draw in the transparent list: the emitter (its particles are written
// when the item is drawn), its colour and its fade.
#include "render/shaders/ParticleParms.h"
#include "render/shaders/ShaderItem.h"

class ParticleSource;

class ParticleItem final : public ShaderItem
{
public:
    void Reset() override { emitter = nullptr; }
    // The emitter's draw: depth-stencil choice 1, its blend mode (0 to 6), no culling, keyed by
    // the view depth of its position.
    void Set(ParticleSource* source, const float colour[3], float fadeFactor, int32_t blend, float viewDepth);

    ParticleSource* emitter = nullptr; // the emitter's, not held: it queues itself every frame
    ParticleParms parms;
    float fade = 1;
};
