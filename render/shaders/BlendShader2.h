#pragma once

// Mixes two cube maps face by face and level by level (environment probes).
#include "render/shaders/BlendParms.h"
#include "render/shaders/ScreenPassShader.h"

class BlendShader2 final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    // Each view array holds six views per level, levels from the largest.
    void BlendCubes(gpu::TextureView* const* targets, gpu::TextureView* const* first,
                    gpu::TextureView* const* second, float weight, const int32_t size[2],
                    int levels);
    BlendParms parms;
};
