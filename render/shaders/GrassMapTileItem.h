#pragma once

#include "render/shaders/GrassMapTileParms.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/TileStreamRefs.h"

// One terrain tile of one region, queued while the grass map is rendered: the tile's geometry
// (references held) and its constants.
class GrassMapTileItem final : public ShaderItem
{
public:
    void Reset() override
    {
        streams.Release();
        parms.Reset();
        region = nullptr;
    }
    const void* region = nullptr;
    TileStreamRefs streams;
    GrassMapTileParms parms;
};
