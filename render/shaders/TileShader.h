#pragma once

// The ground's parent shader in the normal render: a frame starts with the ground's own
// constants and pictures, then the geometry-buffer targets.
#include "render/shaders/TileParentShader.h"

class TileShader final : public TileParentShader
{
public:
    using TileParentShader::TileParentShader;

    void Load() override;
    void Draw() override;
    void BeginFrame() override;
};
