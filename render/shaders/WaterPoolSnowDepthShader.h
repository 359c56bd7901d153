#pragma once

// The depth of a pool or pond surface (20-byte vertices) in the snow depth map, so that snow does not settle on the water.
#include "render/shaders/SlotShader.h"

class RenderGeom;
class WaterPoolSnowDepthItem;

class WaterPoolSnowDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    WaterPoolSnowDepthItem* Add(const RenderGeom& geometry);

    uint32_t surfacesDrawn = 0;
};
