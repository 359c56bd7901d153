#pragma once

#include "render/shaders/ShaderParms.h"

// The 16 bytes of per-tile constants of a ground tile: the terrain fills the first 12 (the
// tile's origin x, y, z). Nothing is cached against it, so resetting changes nothing.
class TileBaseParms final : public ShaderParms
{
public:
    void Reset() override {}
    float block[4] = {0, 0, 0, 0};
};
