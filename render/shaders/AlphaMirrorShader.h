#pragma once

// Mirror surfaces of models: the reflections the mirror pass composited into the colour copy
// target, blended by the mirror's colour; nearly opaque mirrors write depth.
#include "render/shaders/AlphaMeshShader.h"

class AlphaMirrorShader final : public AlphaMeshShader
{
public:
    using AlphaMeshShader::AlphaMeshShader;
    static constexpr float kDepthWriteAlpha = 0.8f;
    void QueueItem(ShaderItem* item) override;

protected:
    gpu::TextureView* SecondView(const MeshParms& parms) const override;
};
