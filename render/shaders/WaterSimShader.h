#pragma once

// The steps of the water simulations: each turns a previous state into the next one.
#include "render/shaders/SlotShader.h"

#include <cstdint>

class WaterSimItem;

class WaterSimShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    ShaderItem* CreateItem() override;
    void Draw() override;

    // stepTime: the simulation's fixed step (1/30 s); flag: its flag, uploaded as 1.0 or 0.0.
    WaterSimItem* AddStep(gpu::TextureView* previous, gpu::TextureView* next, const int32_t grid[2],
                          float stepTime, bool flag);

    uint32_t stepsDrawn = 0;
};
