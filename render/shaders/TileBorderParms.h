#pragma once

#include "render/shaders/ShaderParms.h"

namespace gpu {
class TextureView;
}

// The 48-byte constants of a border mesh on a tile (the first two columns of its texture
// matrix, a vector and the dim value) and its three pictures.
class TileBorderParms final : public ShaderParms
{
public:
    void Reset() override
    {
        block[0] = block[8] = block[11] = 9999999.0f;
        for (gpu::TextureView*& t : textures)
            t = nullptr;
    }
    float block[12] = {};
    gpu::TextureView* textures[3] = {};
};
