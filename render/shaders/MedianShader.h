#pragma once

// The first step of the drawn picture styles: a median filter that flattens fine detail into
// patches while keeping edges.
#include "render/shaders/ScreenPassShader.h"

struct MedianShaderParms
{
    float radius; // 1: 3 x 3 neighbourhood, 2: 5 x 5
    float unused[3];
};
static_assert(sizeof(MedianShaderParms) == 16);

class MedianShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    // Filters source into target over the current viewport; radii are held in 0..2.
    void Apply(gpu::TextureView* target, gpu::TextureView* source, float radius);
};
