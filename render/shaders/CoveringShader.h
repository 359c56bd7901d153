#pragma once

// Coverings (roof, wall and floor finishes) into the G-buffer.
#include "render/shaders/MeshShaderBase.h"

class CoveringShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
};
