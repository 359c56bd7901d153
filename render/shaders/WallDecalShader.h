#pragma once

// Decals on walls into the G-buffer, sampled with the device's samplers 2 and 5.
#include "render/shaders/MeshShaderBase.h"

class WallDecalShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
    void BindSamplers() override;
};
