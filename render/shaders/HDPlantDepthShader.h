#pragma once

// High-detail plants into shadow maps and the other depth renders: the same sway as their
// G-buffer draw (the plant shader's wind block) and the same dithered fading.
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

class HDPlantDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    ~HDPlantDepthShader() override;

    void Load() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Flush() override;
    void Draw() override;

    gpu::Shader* variantVertex[4] = {};
    gpu::Shader* variantPixel[4] = {};
    MeshParms current;
    uint32_t drawCalls = 0;
};
