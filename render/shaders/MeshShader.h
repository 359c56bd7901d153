#pragma once

// Opaque meshes into the G-buffer.
#include "render/shaders/MeshShaderBase.h"

class MeshShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
};
