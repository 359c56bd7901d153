#pragma once

// The shading of the plan drop shadows: each item's mesh tested against the plan-shadow depth
// the silhouette pass wrote (pixel resource 0); the item's texture is pixel resource 1.
#include "render/shaders/MeshPSBlendParms.h"
#include "render/shaders/SlotShader.h"

class MeshPSBlendShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override;
    void Flush() override;
    ShaderItem* CreateItem() override;

    MeshPSBlendParms current;
    // The design's plan-shadow depth, set by the plan drop-shadow render before it draws.
    gpu::TextureView* planShadowDepth = nullptr;
};
