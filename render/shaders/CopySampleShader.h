#pragma once

// A full-screen triangle copy at a size (picture read-back, light-profile previews).
#include "render/shaders/ScreenPassShader.h"

class CopySampleShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Copy(gpu::TextureView* target, gpu::TextureView* source, const int32_t size[2]);

    // Kept for the callers that add or blend instead of replacing.
    gpu::BlendState* additiveBlend = nullptr;
    gpu::BlendState* alphaBlend = nullptr;
    ~CopySampleShader() override;
};
