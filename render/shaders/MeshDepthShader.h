#pragma once

// Meshes into a shadow or snow depth map: depth only, with the depth-bias rasterizer state of
// the render.
#include "render/shaders/SlotShader.h"

class MeshDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override;
    ShaderItem* CreateItem() override;
};
