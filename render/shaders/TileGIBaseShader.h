#pragma once

// The ground of a ray render of the global illumination: the normal ground's tiles and
// constants, its own program appending fragments to the lists, no depth and no target writes.
#include "render/shaders/TileBaseShader.h"

class TileGIBaseShader final : public TileBaseShader
{
public:
    using TileBaseShader::TileBaseShader;
};
