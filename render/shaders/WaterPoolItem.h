#pragma once

// One pool or pond surface: its geometry (20-byte vertices), colour, box, water kind, ripple
// simulation, the wave scale its owner passes and the value it writes into the pool mask.
#include "core/Box3.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"
#include "render/shaders/WaterSimInputs.h"

#include <cstdint>

class WaterPoolItem final : public ShaderItem
{
public:
    ~WaterPoolItem() override { Reset(); }
    void Reset() override
    {
        geometry.Reset();
        hasSim = false;
        sim = {};
    }

    WaterGeomRef geometry;
    float colour[4] = {0, 0, 0, 0};
    Box3 box = {0, 0, 0, 0, 0, 0};
    int32_t kind = 0;
    bool hasSim = false;
    WaterSimInputs sim;
    float parameter = 0;
    // Set when the masks are drawn: 1 for the first pool of the frame's queue, counting up to
    // 255, so that 0 always means "no pool" in the mask.
    uint32_t maskValue = 0;
};
