#pragma once

// The foam of a spa's water: its surface (20-byte vertices), its ripple simulation and the same
// wave scale as the pool water it belongs to.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"
#include "render/shaders/WaterSimInputs.h"

class WaterSpaItem final : public ShaderItem
{
public:
    ~WaterSpaItem() override { Reset(); }
    void Reset() override
    {
        geometry.Reset();
        hasSim = false;
        sim = {};
    }

    WaterGeomRef geometry;
    bool hasSim = false;
    WaterSimInputs sim;
    float parameter = 0;
};
