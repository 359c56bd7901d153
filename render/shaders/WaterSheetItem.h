#pragma once

// One falling sheet of water (a waterfall's sheet or a jet): geometry (36-byte vertices),
// colour, the two values and the scalar of its element's flow record and its flow values.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"

class WaterSheetItem final : public ShaderItem
{
public:
    ~WaterSheetItem() override { Reset(); }
    void Reset() override { geometry.Reset(); }

    WaterGeomRef geometry;
    float colour[4] = {0, 0, 0, 0};
    float flowValues[2] = {0, 0};
    float flowScalar = 0;
    float flowA = 0, flowB = 0;
};
