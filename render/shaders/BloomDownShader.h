#pragma once

// A step down the bloom chain: the level above filtered into the next smaller level.
#include "render/shaders/BloomPassShader.h"

class BloomDownShader final : public BloomPassShader
{
public:
    using BloomPassShader::BloomPassShader;
    void Draw() override {}

    // Keeps the record's weight; sets its step from the source size.
    void Downsample(gpu::TextureView* dest, gpu::TextureView* source, gpu::Buffer* constants, BloomParms* parms,
                    const int32_t destSize[2], const int32_t sourceSize[2]);
};
