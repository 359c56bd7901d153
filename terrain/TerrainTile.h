#pragma once

#include "core/Box3.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "render/Geom.h"

#include <cstdint>
#include <memory>
#include <vector>

// One vertex of a tile's surface stream: height and packed normal, 8 bytes.
struct TileSurfaceVertex
{
    float height;
    uint32_t normal;
};
static_assert(sizeof(TileSurfaceVertex) == 8, "the tile shaders read 8-byte vertices");

// One tile of 64 x 64 terrain cells.
struct TerrainTile
{
    // World x and z of the low corner; y is the height of a tile that is flat above 0.
    Vec3 origin{0, 0, 0};
    bool custom = false;   // built from cell polygons with buffers of its own
    int maxLevel = 0;      // coarsest level of detail its shape allows
    int drawLevel = 0;     // level chosen for the frame; 5 = not drawn
    int edgeFlags = 0;     // sides drawn at full resolution for the frame
    Box3 bounds = kEmptyBox3;
    // Lowest and highest ground of the tile's vertices and split cells.
    float heightLow = 9999999.0f, heightHigh = -9999999.0f;

    // The tile's own streams. Flat tiles have none and draw the shared ones; ordinary tiles have
    // a surface stream over the 65 x 65 block; custom tiles all three.
    std::vector<Vec2> positions;            // tile-local world x, z
    std::vector<TileSurfaceVertex> surface;
    std::vector<uint32_t> indices;
    // Bumped whenever the streams are rebuilt, so drawing knows to upload them again.
    uint32_t generation = 0;
    // The tile's GPU geometry, replaced whole from the streams of `geometryGeneration`: flat
    // tiles refer to the shared streams, ordinary ones own their surface stream, custom ones all
    // three buffers. Null until a device exists.
    std::unique_ptr<TileRenderGeom> geometry;
    uint32_t geometryGeneration = 0;
};
