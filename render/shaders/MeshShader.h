#pragma once

// Opaque meshes into the G-buffer.
#include "render/shaders/SlotShader.h"

class MeshShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override;
    ShaderItem* CreateItem() override;
};
