#pragma once

// Adds one accumulation sample onto the accumulation buffer; the accumulation render binds
// its programs and states itself.
#include "render/shaders/ScreenPassShader.h"

class AddSampleShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    // The additive pass of one sample: source onto target with sampler entry 5 (15 offline).
    void Add(gpu::TextureView* target, gpu::TextureView* source);
};
