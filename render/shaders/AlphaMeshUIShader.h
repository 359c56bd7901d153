#pragma once

// Transparent meshes of the interface (handles, previews): blended over everything, without a
// depth test.
#include "render/shaders/AlphaMeshShader.h"

class AlphaMeshUIShader final : public AlphaMeshShader
{
public:
    using AlphaMeshShader::AlphaMeshShader;
    static constexpr int kBlendChoice = 1, kDepthChoice = 0;
    void QueueItem(ShaderItem* item) override;
    // The queueing of the interface meshes and of the tinting ones: the class's two choices.
    static void QueueWith(AlphaMeshShader& shader, ShaderItem* item, int blend, int depth);
};
