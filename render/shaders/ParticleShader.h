#pragma once

// Particles (spray, steam, smoke, sparks) in the transparent list: each emitter's live
// particles, at most 500 of them, become camera quads written on the processor into a
// transient buffer and drawn with one shared index buffer.
#include "render/BufferMgr.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>
#include <memory>

class ParticleGeom;

class ParticleShader final : public SlotShader<ChildShader>
{
public:
    static constexpr int kMostQuads = 500;

    explicit ParticleShader(const ShaderSlot& row);
    ~ParticleShader() override;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    const ParticleGeom* Indices() const { return m_indices.get(); }

    // Of the last DrawItem: quads and indices drawn (0 when nothing was), and where its vertices
    // went (valid until the frame's end).
    int lastQuads = 0;
    uint32_t lastIndices = 0;
    BufferRef lastUpload;
    uint32_t drawCalls = 0;

private:
    std::unique_ptr<ParticleGeom> m_indices;
};
