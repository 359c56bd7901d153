#pragma once

// Skinned mesh parts into shadow and depth maps: the bone palette moves the vertices, morph
// targets are left out.
#include "render/shaders/SlotShader.h"

class SkinDepthShader final : public SlotShader<Shader>
{
public:
    explicit SkinDepthShader(const ShaderSlot& row);
    ~SkinDepthShader() override;

    void Draw() override;
    ShaderItem* CreateItem() override;
    int GetInputLayout(gpu::InputElement* elements) const override;

    gpu::Buffer* boneBuffer = nullptr;
    // Of the last Draw.
    uint32_t drawCalls = 0;

private:
    gpu::Buffer* m_zeroStream = nullptr;
};
