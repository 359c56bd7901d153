#pragma once

// The ground's painted regions in a ray render of the global illumination: both of the normal
// region's depth and blend states become the row's (no depth, no target writes).
#include "render/shaders/TileRegionShader.h"

class TileGIRegionShader final : public TileRegionShader
{
public:
    using TileRegionShader::TileRegionShader;
    void Load() override;
};
