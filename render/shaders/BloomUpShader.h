#pragma once

// A step up the bloom chain: the smaller level blurred over the larger, replacing the weight's
// share of it (source-alpha blending with the weight as alpha).
#include "render/shaders/BloomPassShader.h"

class BloomUpShader final : public BloomPassShader
{
public:
    using BloomPassShader::BloomPassShader;
    void Draw() override {}

    void Upsample(gpu::TextureView* dest, gpu::TextureView* source, gpu::Buffer* constants, BloomParms* parms,
                  const int32_t destSize[2], const int32_t sourceSize[2], float weight);
};
