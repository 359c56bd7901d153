#pragma once

#include "render/shaders/ShaderParms.h"

namespace gpu {
class TextureView;
}

// The 112-byte constants of a region drawn on a tile (its per-tile record and value, the first
// two columns of both texture matrices, its two vectors and the dim value) and its four pictures.
class TileRegionParms final : public ShaderParms
{
public:
    TileRegionParms() = default;
    TileRegionParms(const TileRegionParms&) = delete;
    TileRegionParms& operator=(const TileRegionParms&) = delete;
    ~TileRegionParms() { Reset(); }
    // Drops the pictures' references.
    void Reset() override;
    // Takes a reference to each picture.
    void SetTextures(gpu::TextureView* const views[4]);
    float block[28] = {};
    gpu::TextureView* textures[4] = {};
};
static_assert(sizeof(float[28]) == 112);
