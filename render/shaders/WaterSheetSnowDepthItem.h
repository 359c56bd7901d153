#pragma once

// The geometry of a waterfall sheet or jet (36-byte vertices) in a snow depth render.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"

class WaterSheetSnowDepthItem final : public ShaderItem
{
public:
    ~WaterSheetSnowDepthItem() override { Reset(); }
    void Reset() override { geometry.Reset(); }

    WaterGeomRef geometry;
};
