#pragma once

// Paints, seen from straight above, which grass grows where: every region queues the terrain
// tiles it covers with its grass kind (0: none) and its textures, and the grass map draws them
// into its map after the regions have queued.
#include "render/shaders/SlotShader.h"

#include <cstdint>

struct Mat4;

class GrassMapTileShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    ~GrassMapTileShader() override;

    void Load() override;
    void Draw() override {}
    ShaderItem* CreateItem() override;
    int GetInputLayout(gpu::InputElement* elements) const override;

    // region: who queued (for the item only); record: the tile's origin as the tile record keeps
    // it (x, z, y); kind: the region's grass kind.
    void AddTile(const void* region, gpu::Buffer* positions, gpu::Buffer* heights, gpu::Buffer* indices,
                 uint32_t indexCount, const float record[3], int32_t kind, const Mat4& regionTransform,
                 const Mat4& cellTransform, gpu::TextureView* regionTexture, gpu::TextureView* cellTexture);
    void DrawTiles(gpu::TextureView* mapTarget, gpu::TextureView* mapDepth);

    // Tiles drawn by the last DrawTiles (tests, statistics).
    uint32_t tilesDrawn = 0;

private:
    gpu::DepthStencilState* m_depth = nullptr;
    gpu::RasterizerState* m_twoSided = nullptr;
    gpu::TextureView* m_ditherNoise = nullptr;
    bool m_triedDitherNoise = false;
};
