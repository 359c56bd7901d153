#pragma once

// The grid plane: the screen quad placed by the grid matrix, its lines drawn from the grid
// constants already bound, tested against the scene's depth in a perspective context.
#include "render/shaders/SlotShader.h"

class GridPlaneShader final : public SlotShader<Shader>
{
public:
    static constexpr int kSlot = 163;

    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    // Drawn only by the grid.
    void Draw() override;
};
