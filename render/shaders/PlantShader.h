#pragma once

// Plant meshes into the G-buffer: their items are plant items, and the wind noise moves the
// leaves in the vertex program.
#include "render/shaders/MeshShaderBase.h"

class PlantShader final : public MeshShaderBase
{
public:
    using MeshShaderBase::MeshShaderBase;
    void PrepareFrame() override;
    ShaderItem* CreateItem() override;
};
