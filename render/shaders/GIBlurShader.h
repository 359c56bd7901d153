#pragma once

// The edge-aware blur of the global illumination: four rounds with a shrinking step, reading the
// target set's normals and linear depth to keep edges.
#include "render/shaders/ScreenPassShader.h"

class GIBlurShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    void Blur(gpu::TextureView* targetA, gpu::TextureView* viewA, gpu::TextureView* source,
              gpu::TextureView* targetB, gpu::TextureView* viewB);
};
