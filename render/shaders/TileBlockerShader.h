#pragma once

// Meshes that open the terrain (pools, sunken features): before the ground draws they write
// their depth and stencil 3 (2 where highlighted), colour untouched, so the ground behind them
// stays hidden.
#include "render/shaders/MeshShaderBase.h"

class TileBlockerShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
    void Draw() override;
    uint32_t GetStencilRef() const override { return 3; }
    // The opening is drawn pulled toward the eye, so that the ground it lies on never wins.
    int GetRasterState(int cullMode, bool mirrored) const override;
};
