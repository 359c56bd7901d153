#pragma once

// A full-screen triangle copy blended over the target by the source's alpha (pool water).
#include "render/shaders/ScreenPassShader.h"

class CopyAAShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Copy(gpu::TextureView* target, gpu::TextureView* source, const int32_t size[2]);
};
