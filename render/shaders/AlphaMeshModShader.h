#pragma once

// Transparent meshes that tint what lies behind them: multiplied into the light, depth-tested.
#include "render/shaders/AlphaMeshShader.h"

class AlphaMeshModShader final : public AlphaMeshShader
{
public:
    using AlphaMeshShader::AlphaMeshShader;
    static constexpr int kBlendChoice = 3, kDepthChoice = 1;
    void QueueItem(ShaderItem* item) override;
};
