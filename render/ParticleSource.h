#pragma once

// What the particle and foam passes need of a particle emitter: its live particles, its picture
// and the writer of their quads. The animation layer's emitters give it; the passes never see
// more of them.
#include <cstdint>

namespace gpu {
class TextureView;
}

// "POSITION" f3, "COLOR" RGBA8 (red in the lowest byte), "UV" f2.
struct ParticleVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 24);

class ParticleSource
{
public:
    virtual int LiveParticleCount() const = 0;
    virtual gpu::TextureView* ParticleTexture() const = 0;
    // Four vertices per live particle, in the emitter's order, from vertices[count] on while at
    // least four of capacity places remain; count advances by what was written. Each vertex's
    // alpha is the particle's opacity x alpha x 255, at most 255.
    virtual void AppendQuads(ParticleVertex* vertices, int& count, float alpha, int capacity) = 0;

protected:
    ~ParticleSource() = default;
};
