#pragma once

// Ripple stamps of the water simulations: brush pictures added into a simulation's previous
// state before its step reads it.
#include "render/shaders/SlotShader.h"

#include <cstdint>

struct Mat4;
class WaterRippleItem;

class WaterRippleShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    // The screen quad's "POSITION" float3 and "TEXCOORD" float2.
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    // placement: the stamp in the grid; uvTransform: the brush picture's mapping onto it.
    WaterRippleItem* AddStamp(gpu::TextureView* target, gpu::TextureView* brush, const int32_t grid[2],
                              const Mat4& placement, const Mat4& uvTransform);

    // Of the last Draw: stamps drawn and how often the target and brush were bound.
    uint32_t stampsDrawn = 0, bindings = 0;
};
