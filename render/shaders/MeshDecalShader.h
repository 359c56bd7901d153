#pragma once

// Decals laid over meshes, blended over what is drawn.
#include "render/shaders/MeshShaderBase.h"

class MeshDecalShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
};
