#pragma once

// Resolves a cube of six faces into an equirectangular picture (360-degree movies and pictures).
#include "render/shaders/ScreenPassShader.h"

class Resolve360Shader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Apply(gpu::TextureView* target, const int32_t size[2], gpu::TextureView* source);
};
