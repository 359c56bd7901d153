#pragma once

// One stream surface: geometry (36-byte vertices), colour, box, the two flow values of its
// flow rate and its ripple simulation.
#include "core/Box3.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"
#include "render/shaders/WaterSimInputs.h"

class WaterStreamItem final : public ShaderItem
{
public:
    ~WaterStreamItem() override { Reset(); }
    void Reset() override
    {
        geometry.Reset();
        hasSim = false;
        sim = {};
    }

    WaterGeomRef geometry;
    float colour[4] = {0, 0, 0, 0};
    Box3 box = {0, 0, 0, 0, 0, 0};
    float flowA = 0, flowB = 0;
    bool hasSim = false;
    WaterSimInputs sim;
};
