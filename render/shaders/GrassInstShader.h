#pragma once

// Draws the generated grass into the G-buffer: a one-group compute program per blade kind turns
// the kind's blade count into the arguments of an indexed, instanced, indirect draw, so the
// processor never learns how many blades there are.
#include "core/ResourceRef.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

class GrassInstShader final : public SlotShader<Shader>
{
public:
    // Per blade kind: index count per instance, instance count, first index, base vertex, first
    // instance.
    static constexpr uint32_t kArgumentBytes = 20;

    explicit GrassInstShader(const ShaderSlot& row);
    ~GrassInstShader() override;

    void Load() override;
    void PrepareFrame() override;
    bool IsInPass() const override;
    void Draw() override;

    gpu::Buffer* arguments[2] = {};
    gpu::Shader* kindVertex[2] = {};
    gpu::Shader* kindPixel[2] = {};
    gpu::Shader* countProgram[2] = {};
    gpu::Shader* countParallels[2] = {};
    ResourceRef grassTextures[2];
    // Frames whose counts were turned into arguments (tests, statistics).
    uint32_t countings = 0;

private:
    gpu::DepthStencilState* m_depth = nullptr;
    gpu::RasterizerState* m_twoSided = nullptr;
};
