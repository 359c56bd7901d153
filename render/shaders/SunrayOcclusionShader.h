#pragma once

// The sun rays' occlusion mask: which pixels of the half-size picture show open sky.
#include "render/shaders/ScreenPassShader.h"

class SunrayOcclusionShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    // Called by the sun rays only, which decide whether they draw.
    void Draw() override {}
    void DrawMask(gpu::TextureView* target, gpu::TextureView* linearDepth);
};
