#pragma once

// The blocker meshes again after the ground: where the stencil still holds their reference
// they rewrite depth unconditionally and lower the stencil by one, so what lies inside the
// opening draws over the ground. It has no queue of its own: it draws the blocker's.
#include "render/shaders/MeshShaderBase.h"

class TileUnblockerShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
    void Draw() override;
    uint32_t GetStencilRef() const override { return 3; }
    // The table slot whose queue this shader draws.
    virtual int GetSourceSlot() const { return 1; }
};
