#pragma once

// The depth of a waterfall sheet or jet (36-byte vertices) in the snow depth map, so that snow does not settle on the water.
#include "render/shaders/SlotShader.h"

class RenderGeom;
class WaterSheetSnowDepthItem;

class WaterSheetSnowDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    WaterSheetSnowDepthItem* Add(const RenderGeom& geometry);

    uint32_t surfacesDrawn = 0;
};
