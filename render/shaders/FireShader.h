#pragma once

// Animated fire in the transparent list: a flame quad showing two pictures of its flip-book
// blended, premultiplied over the scene.
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

class FireShader final : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;

    // The screen quad's "POSITION" float3 and "UV" float2.
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    uint32_t drawCalls = 0;
};
