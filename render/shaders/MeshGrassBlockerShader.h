#pragma once

// Marks where grass must not grow: the meshes of objects that block grass, seen from above
// into the grass map's mask, then softened by one 5-tap blur. The grass map calls DrawBlockers;
// the frame's walk through the table draws nothing.
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

class MeshItem;

class MeshGrassBlockerShader final : public SlotShader<Shader>
{
public:
    static constexpr int32_t kMaskSize = 1024;

    using SlotShader::SlotShader;
    void Draw() override {}
    void Flush() override;
    ShaderItem* CreateItem() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    // maskTarget/maskView: the mask (1024 x 1024) as target and as resource; scratch the same
    // size for the blur; sourceView what the programs may read (pixel resource 0).
    void DrawBlockers(gpu::TextureView* maskTarget, gpu::TextureView* maskView, gpu::TextureView* scratchTarget,
                      gpu::TextureView* scratchView, gpu::TextureView* sourceView);

    MeshParms current;
};
