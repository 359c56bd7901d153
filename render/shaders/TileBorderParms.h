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
    TileBorderParms() = default;
    TileBorderParms(const TileBorderParms&) = delete;
    TileBorderParms& operator=(const TileBorderParms&) = delete;
    ~TileBorderParms() { Reset(); }
    // Marks the cached values unset and drops the pictures' references.
    void Reset() override;
    // Takes a reference to each picture.
    void SetTextures(gpu::TextureView* const views[3]);
    float block[12] = {};
    gpu::TextureView* textures[3] = {};
};
