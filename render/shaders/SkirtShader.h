#pragma once

// The strip along the lot's edge that closes the gap between the lot's ground and the flat
// ground around it, drawn into the geometry buffer with the rest of the scene's geometry.
#include "render/shaders/SlotShader.h"

class SkirtItem;
class SkirtRenderGeom;

class SkirtShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    SkirtItem* AddSkirt(const SkirtRenderGeom& geometry);
};
