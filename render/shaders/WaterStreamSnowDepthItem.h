#pragma once

// The geometry of a stream surface (36-byte vertices) in a snow depth render.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterGeomRef.h"

class WaterStreamSnowDepthItem final : public ShaderItem
{
public:
    ~WaterStreamSnowDepthItem() override { Reset(); }
    void Reset() override { geometry.Reset(); }

    WaterGeomRef geometry;
};
