#pragma once

// The first pass of the screen-space grid: the line coverage of every visible pixel, from its
// depth and normal, into an 8-bit target that the grid then lays over the colour.
#include "render/shaders/SlotShader.h"

class GridMaskShader final : public SlotShader<Shader>
{
public:
    static constexpr int kSlot = 162;

    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement*) const override { return 0; }
    // Drawn only by the grid.
    void Draw() override;
};
