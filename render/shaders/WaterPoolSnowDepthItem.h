#pragma once

// The geometry of a pool or pond surface (20-byte vertices) in a snow depth render.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"

class WaterPoolSnowDepthItem final : public ShaderItem
{
public:
    ~WaterPoolSnowDepthItem() override { Reset(); }
    void Reset() override { geometry.Reset(); }

    WaterGeomRef geometry;
};
