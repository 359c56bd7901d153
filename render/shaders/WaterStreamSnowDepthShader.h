#pragma once

// The depth of a stream surface (36-byte vertices) in the snow depth map, so that snow does not settle on the water.
#include "render/shaders/SlotShader.h"

class RenderGeom;
class WaterStreamSnowDepthItem;

class WaterStreamSnowDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    WaterStreamSnowDepthItem* Add(const RenderGeom& geometry);

    uint32_t surfacesDrawn = 0;
};
