#pragma once

// One ripple stamp of a surface's simulation step: the brush picture, the state it lands in, the
// grid's size and the stamp's constants.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterRippleParms.h"

#include <cstdint>

namespace gpu {
class TextureView;
}

class WaterRippleItem final : public ShaderItem
{
public:
    void Reset() override { target = source = nullptr; }

    gpu::TextureView* target = nullptr; // the simulation's, not held
    gpu::TextureView* source = nullptr;
    int32_t grid[2] = {0, 0};
    WaterRippleParms parms;
};
