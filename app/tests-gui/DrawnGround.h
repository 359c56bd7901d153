#pragma once

// The ground the perspective view draws: the heights the terrain tiles' surface streams hold, not
// what the height queries answer.
#include "terrain/Terrain.h"
#include "terrain/TerrainTile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The terrain tile that holds the plan point (x, z).
inline const TerrainTile* TileUnder(const Terrain& terrain, float x, float z)
{
    const int i = std::clamp(int(x / Terrain::TileWidth), 0, terrain.TileCountX() - 1);
    const int j = std::clamp(int(z / Terrain::TileDepth), 0, terrain.TileCountZ() - 1);
    return terrain.GetTile(i, j);
}

// The highest height the surface stream of the tile under the plan point holds.
inline float HighestDrawnHeight(const Terrain& terrain, float x, float z)
{
    const TerrainTile* tile = TileUnder(terrain, x, z);
    if (!tile)
        return -9999.0f;
    float high = tile->origin.y;
    for (const TileSurfaceVertex& v : tile->surface)
        high = std::max(high, tile->origin.y + v.height);
    return high;
}

// The height the tile's surface stream holds at the grid vertex nearest the plan point.
inline float DrawnHeightAt(const Terrain& terrain, float x, float z)
{
    const TerrainTile* tile = TileUnder(terrain, x, z);
    if (!tile)
        return -9999.0f;
    if (tile->surface.size() != size_t(Terrain::kTileBlock) * Terrain::kTileBlock)
        return tile->origin.y;
    const int c = std::clamp(int(std::lround((x - tile->origin.x) / Terrain::CellWidth)), 0, Terrain::kTileBlock - 1);
    const int r = std::clamp(int(std::lround((z - tile->origin.z) / Terrain::CellDepth)), 0, Terrain::kTileBlock - 1);
    return tile->origin.y + tile->surface[size_t(c + r * Terrain::kTileBlock)].height;
}
