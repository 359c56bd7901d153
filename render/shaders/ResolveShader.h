#pragma once

// Writes a picture scaled per channel into a target of the current context (the mean of the
// accumulation samples, the illumination average).
#include "render/shaders/ResolveParms.h"
#include "render/shaders/ScreenPassShader.h"

class ResolveShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Resolve(gpu::TextureView* target, gpu::TextureView* source, const float scale[4]);
    ResolveParms parms;
};
