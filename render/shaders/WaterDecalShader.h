#pragma once

// Foam on the water from particle emitters in decal mode. Items of one look stay together in
// the queue, and each run of one look is written into one buffer of a ring and drawn at once.
#include "core/ResourceRef.h"
#include "platform/gpu/GpuBufferRing.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterDecalParms.h"

#include <cstdint>
#include <memory>

class ParticleGeom;
class ParticleSource;
class WaterDecalItem;

class WaterDecalShader final : public SlotShader<Shader>
{
public:
    static constexpr uint32_t kRingBuffers = 32, kQuadsPerBuffer = 1000;

    explicit WaterDecalShader(const ShaderSlot& row);
    ~WaterDecalShader() override;

    // "POSITION" f3, "COLOR" RGBA8, "UV" f2: 24-byte vertices.
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    // alpha: a byte value (the item keeps alpha / 255); colour: three floats.
    WaterDecalItem* AddDecal(ParticleSource* emitter, float fade, uint32_t alpha, const float colour[3]);

    uint32_t RingPosition() const { return m_ring.Position(); }
    bool HasRing() const { return m_ring.Count() == kRingBuffers; }

    WaterDecalParms current;
    // Of the last Draw: runs found, runs drawn and the index counts of the draws.
    uint32_t runs = 0, runsDrawn = 0;
    uint32_t lastIndexCounts[8] = {};

private:
    gpu::BufferRing m_ring;
    std::unique_ptr<ParticleGeom> m_indices;
    ResourceRef m_foam;
};
