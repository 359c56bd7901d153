#pragma once

// The sharpening step after anti-aliasing.
#include "render/shaders/ScreenPassShader.h"

class SharpenShader final : public ScreenPassShader
{
public:
    explicit SharpenShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    // Copies source into the scratch target, then sharpens input into target.
    void Apply(gpu::TextureView* target, gpu::TextureView* source, gpu::TextureView* scratch,
               gpu::TextureView* input);
};
