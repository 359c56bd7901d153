#pragma once

#include "render/shaders/ShaderParms.h"

#include <cstdint>

namespace gpu {
class TextureView;
}

// The 96 bytes of one grass-map tile (the terrain tile's origin, the grass kind, the first two
// columns of the region's texture transform and of its cell's mask transform, the dim value)
// and its two pictures (the region's texture and the cell's mask).
class GrassMapTileParms final : public ShaderParms
{
public:
    GrassMapTileParms() = default;
    GrassMapTileParms(const GrassMapTileParms&) = delete;
    GrassMapTileParms& operator=(const GrassMapTileParms&) = delete;
    ~GrassMapTileParms() { Reset(); }
    void Reset() override;
    // Takes a reference to each picture.
    void SetTextures(gpu::TextureView* region, gpu::TextureView* cell);

    alignas(16) uint8_t bytes[96] = {};
    gpu::TextureView* textures[2] = {};
};
static_assert(sizeof(GrassMapTileParms::bytes) == 96);
