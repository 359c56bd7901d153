#pragma once

// Accent outlines of highlighted meshes: drawn only where the stencil holds the highlight
// reference, so every item draws with it.
#include "render/shaders/MeshShaderBase.h"

class MeshAccentShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
    uint32_t GetStencilRef() const override { return 2; }
};
