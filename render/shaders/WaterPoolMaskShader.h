#pragma once

// The mask of the pools in the green and alpha channels of the sun shadow-mask target: each
// pool writes its mask value there, so the pool programs (after a blur) know how far a pixel
// lies inside which pool.
#include "render/shaders/SlotShader.h"

class ShaderItem;

class WaterPoolMaskShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    // Nothing of its own to draw: the pool pass calls DrawMasks.
    void Draw() override {}
    // The pools of the list (WaterPoolItem) in order; each gets its mask value from its place:
    // 1 for the first, counting up, 255 from the 255th on.
    void DrawMasks(ShaderItem* pools);

    // How many pools the last DrawMasks gave a value.
    uint32_t lastMaskCount = 0;
};
