#pragma once

// One step of a surface's ripple simulation: the previous state read, the next state drawn, the
// grid's size and the step's constants.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterSimParms.h"

#include <cstdint>

namespace gpu {
class TextureView;
}

class WaterSimItem final : public ShaderItem
{
public:
    void Reset() override { previous = next = nullptr; }

    gpu::TextureView* previous = nullptr; // the simulation's, not held
    gpu::TextureView* next = nullptr;
    int32_t grid[2] = {0, 0};
    WaterSimParms parms;
};
