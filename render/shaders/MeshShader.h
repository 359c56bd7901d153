#pragma once

// Opaque meshes into the G-buffer. Items from the mesh queue draw all their instances in one
// instanced draw, the world matrices read from the instance records; items filled by hand draw
// once with their own world matrix.
#include "render/shaders/SlotShader.h"

#include <cstdint>

class MeshShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    ~MeshShader() override;
    void Load() override;
    void PrepareFrame() override;
    void Draw() override;
    ShaderItem* CreateItem() override;

    gpu::Shader* instancedProgram = nullptr;
    gpu::InputLayout* instancedLayout = nullptr;
    // Of the current frame: draw calls made and instances they drew.
    uint32_t drawCalls = 0;
    uint32_t instancesDrawn = 0;
};
