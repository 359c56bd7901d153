#pragma once

// Meshes whose colour carries its own light into the G-buffer.
#include "render/shaders/MeshShaderBase.h"

class MeshLitShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
};
