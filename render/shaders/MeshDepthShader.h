#pragma once

// Meshes into a shadow or snow depth map: depth only, with the depth-bias rasterizer state of
// the render. Items are the mesh shaders' instanced items.
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

class MeshItem;

class MeshDepthShader : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void PrepareFrame() override;
    void Flush() override;
    void Draw() override;
    ShaderItem* CreateItem() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    // As the mesh shaders' item draw, but of the textures only the colour texture is bound.
    void DrawItem(MeshItem& item);

    MeshParms current;
    // Of the render since PrepareFrame: draw calls made and instances they drew.
    uint32_t drawCalls = 0;
    uint32_t instancesDrawn = 0;
};
