#include "terrain/Terrain.h"

#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Frustum.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/TileBaseShader.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kNotDrawn = 5;
constexpr int kTileBaseSlot = 107;

}  // namespace

// The ground's GPU geometry, made on the interface thread from the tiles' streams whenever a
// rebuild left them newer than what was uploaded.
struct TerrainGpu
{
    std::unique_ptr<TileRenderGeom> sets[80];
    std::vector<std::unique_ptr<TileRenderGeom>> tiles;
    std::vector<uint32_t> uploaded;  // tile generation each geometry was made from
    std::unique_ptr<TileRenderGeom> outer, skirt;
    uint32_t outerGeneration = 0;
};

void Terrain::ReleaseGpu() { m_gpu.reset(); }

void Terrain::EnsureGpuSets()
{
    if (!g_D3DDevice || vertexCount == 0 || m_gpu)
        return;
    m_gpu = std::shared_ptr<TerrainGpu>(new TerrainGpu());
    std::vector<Vec2> positions(kTileBlock * kTileBlock);
    std::vector<TileSurfaceVertex> flat(kTileBlock * kTileBlock, TileSurfaceVertex{0.0f, kPackedUp});
    for (int z = 0; z < kTileBlock; ++z)
        for (int x = 0; x < kTileBlock; ++x)
            positions[x + z * kTileBlock] = {x * CellWidth, z * CellDepth};
    for (int level = 0; level <= 4; ++level) {
        for (int flags = 0; flags < (level == 0 ? 1 : 16); ++flags) {
            const std::vector<int32_t>& list = indexSets[level * 16 + flags];
            const bool shared = level == 0;
            m_gpu->sets[level * 16 + flags] = std::make_unique<TileRenderGeom>(
                shared ? positions.data() : nullptr, shared ? flat.data() : nullptr, shared ? kTileBlock * kTileBlock : 0,
                reinterpret_cast<const uint32_t*>(list.data()), static_cast<int32_t>(list.size()));
        }
    }
    m_gpu->tiles.resize(tiles.size());
    m_gpu->uploaded.assign(tiles.size(), 0);
}

void Terrain::MakeTileGeometry(size_t index)
{
    // Runs on the tile tasks too: each writes its own entry, and the device creates buffers off
    // its thread through its worker contexts.
    if (!m_gpu || index >= m_gpu->tiles.size())
        return;
    const TerrainTile& tile = tiles[index];
    m_gpu->uploaded[index] = tile.generation;
    m_gpu->tiles[index].reset();
    if (tile.surface.empty())
        return;  // flat: the shared streams
    m_gpu->tiles[index] = std::make_unique<TileRenderGeom>(
        tile.custom ? static_cast<const void*>(tile.positions.data()) : nullptr, tile.surface.data(),
        static_cast<int32_t>(tile.surface.size()), tile.custom ? tile.indices.data() : nullptr,
        tile.custom ? static_cast<int32_t>(tile.indices.size()) : 0);
}

void Terrain::UploadGeometry()
{
    EnsureGpuSets();
    if (!m_gpu)
        return;
    // Tiles built before the device existed, or by a rebuild without one.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (m_gpu->uploaded[i] != tiles[i].generation)
            MakeTileGeometry(i);
    if (m_outerGround.size() == 8 && m_gpu->outerGeneration != m_edgeGeneration) {
        m_gpu->outerGeneration = m_edgeGeneration;
        const TileSurfaceVertex up{0.0f, kPackedUp};
        const TileSurfaceVertex surface[8] = {up, up, up, up, up, up, up, up};
        m_gpu->outer = std::make_unique<TileRenderGeom>(m_outerGround.data(), surface, 8, kOuterGroundIndices, 24);
        // The skirt goes through the ground's own program: its pairs (ground, lot edge) become
        // quads, listed in both windings so that it shows from outside and from inside.
        m_gpu->skirt.reset();
        const size_t pairs = m_skirt.size() / 2;
        if (pairs >= 2) {
            std::vector<Vec2> plan(m_skirt.size());
            std::vector<TileSurfaceVertex> skirtHeights(m_skirt.size());
            for (size_t k = 0; k < m_skirt.size(); ++k) {
                plan[k] = {m_skirt[k].x, m_skirt[k].z};
                skirtHeights[k] = {m_skirt[k].y, up.normal};
            }
            std::vector<uint32_t> indices;
            indices.reserve((pairs - 1) * 12);
            for (uint32_t k = 0; k + 1 < pairs; ++k) {
                const uint32_t b0 = 2 * k, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
                indices.insert(indices.end(), {b0, t0, b1, t0, t1, b1, b0, b1, t0, t0, b1, t1});
            }
            m_gpu->skirt = std::make_unique<TileRenderGeom>(plan.data(), skirtHeights.data(), static_cast<int32_t>(plan.size()),
                                                            indices.data(), static_cast<int32_t>(indices.size()));
        }
    }
}

bool Terrain::GetTileBuffers(int index, gpu::Buffer*& positions, gpu::Buffer*& surface, gpu::Buffer*& indices,
                             uint32_t& count) const
{
    if (!m_gpu || index < 0 || static_cast<size_t>(index) >= tiles.size())
        return false;
    const TerrainTile& tile = tiles[index];
    if (tile.drawLevel == kNotDrawn)
        return false;
    const TileRenderGeom* shared = m_gpu->sets[0].get();
    const TileRenderGeom* own = m_gpu->tiles[index].get();
    const TileRenderGeom* set = m_gpu->sets[tile.drawLevel == 0 ? 0 : tile.drawLevel * 16 + tile.edgeFlags].get();
    positions = tile.custom && own ? own->vertexBuffer : shared->vertexBuffer;
    surface = own ? own->heightBuffer : shared->heightBuffer;
    indices = tile.custom && own ? own->indexBuffer : set->indexBuffer;
    const int32_t n = tile.custom ? (own ? own->indexCount : 0) : set->indexCount;
    count = static_cast<uint32_t>(std::max(n, 0));
    return count > 0 && positions && surface && indices;
}

void Terrain::SelectVisibleTiles(const VertexRect& range)
{
    const RenderContext* context = RenderContext::Current();
    for (int j = range.top; j < range.bottom; ++j) {
        for (int i = range.left; i < range.right; ++i) {
            TerrainTile& tile = tiles[i + j * tileCountX];
            tile.drawLevel = kNotDrawn;
            if (!context || Frustum::IntersectsBox(context->frustum, tile.bounds))
                tile.drawLevel = tile.maxLevel;
        }
    }
    // Where a neighbour draws at another level, that side goes to full resolution.
    for (int j = range.top; j < range.bottom; ++j) {
        for (int i = range.left; i < range.right; ++i) {
            TerrainTile& tile = tiles[i + j * tileCountX];
            tile.edgeFlags = 0;
            const int h = tile.drawLevel;
            if (h == kNotDrawn || h == 0)
                continue;
            const TerrainTile* sides[4] = {GetTile(std::max(i - 1, 0), j), GetTile(std::min(i + 1, tileCountX - 1), j),
                                           GetTile(i, std::min(j + 1, tileCountZ - 1)), GetTile(i, std::max(j - 1, 0))};
            for (int k = 0; k < 4; ++k)
                if (sides[k]->drawLevel != kNotDrawn && sides[k]->drawLevel != h)
                    tile.edgeFlags |= 1 << k;
        }
    }
}

void Terrain::PrepareTilesForRender() { SelectVisibleTiles({0, 0, tileCountX, tileCountZ}); }

void Terrain::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || vertexCount == 0 || !g_Device)
        return;
    SelectVisibleTiles({0, 0, tileCountX, tileCountZ});
    // Light and depth renders, and the plan view's own surround, draw no ground tiles here.
    if (context->viewKind <= 0)
        return;
    UploadGeometry();
    if (!m_gpu)
        return;
    auto* base = dynamic_cast<TileBaseShader*>(g_Device->GetShader(kTileBaseSlot));
    if (!base)
        return;
    auto viewOf = [](Texture* t) -> gpu::TextureView* {
        if (t && t->view)
            return t->view;
        Texture* white = DefaultTextures::Get(DefaultTextures::kWhite);
        return white ? white->view : nullptr;
    };
    base->SetGround(viewOf(GetBaseTexture()), viewOf(GetDetailTexture()), viewOf(GetFarDetailTexture()),
                    largeTextureTransform, smallTextureTransform);
    const float zero[3] = {0, 0, 0};
    if (m_gpu->outer)
        base->AddTile(0, m_gpu->outer->vertexBuffer, m_gpu->outer->heightBuffer, m_gpu->outer->indexBuffer,
                      static_cast<uint32_t>(m_gpu->outer->indexCount), zero);
    // The skirt only in perspective, where the lot's raised or sunken edge can be seen.
    if (m_gpu->skirt && context->viewKind == 2 && (context->purpose & 3) != 0)
        base->AddTile(0, m_gpu->skirt->vertexBuffer, m_gpu->skirt->heightBuffer, m_gpu->skirt->indexBuffer,
                      static_cast<uint32_t>(m_gpu->skirt->indexCount), zero);
    for (int j = 0; j < tileCountZ; ++j) {
        for (int i = 0; i < tileCountX; ++i) {
            const int index = i + j * tileCountX;
            const TerrainTile& tile = tiles[index];
            if (tile.drawLevel == kNotDrawn)
                continue;
            gpu::Buffer *positions, *surface, *indices;
            uint32_t count = 0;
            if (!GetTileBuffers(index, positions, surface, indices, count))
                continue;
            const float origin[3] = {tile.origin.x, tile.origin.y, tile.origin.z};
            base->AddTile(index, positions, surface, indices, count, origin);
        }
    }
}
